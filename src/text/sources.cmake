# text/: code page 932 files, item lists, lenient numbers, date serials, load errors and the
# Japanese words for system errors. The ground: includes nothing of src/.
suudokuan_logic(text SOURCES text/cp932.cpp text/itemlist.cpp text/numparse.cpp
                             text/loaderror.cpp text/dateserial.cpp
                             text/systemerror.cpp)
