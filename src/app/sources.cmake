# app/: main.cpp and App, the only room that knows every screen: it owns the state, the services
# and the screens, and implements the host interface. May include every folder. programstart.*
# (the program's font, icon, Qt texts and real services) is the library program_start, made in
# src/CMakeLists.txt beside the icon it carries.
target_sources(suudokuan_ui PRIVATE app/app.cpp app/app.h app/dialogs.cpp app/dialogs.h
                                   app/errormessages.cpp app/errormessages.h)
