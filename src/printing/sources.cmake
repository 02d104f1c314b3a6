# printing/: the report sheet's drawing surface and the printers that open one, the QPainter
# surfaces and the recording surface. Includes text/ only.
suudokuan_logic(printing SOURCES printing/recordingsurface.cpp)
# The QPainter surfaces (screen image, printer, PDF): outside the logic libraries, linked by the
# screens and by the command line's PDF output.
add_library(printing_qt STATIC printing/paintersurface.cpp printing/paintersurface.h)
# core_text: the program's words for a failed file operation.
target_link_libraries(printing_qt PUBLIC core_printing core_text Qt6::Gui Qt6::PrintSupport)
target_link_libraries(suudokuan_ui PUBLIC printing_qt)
target_sources(suudokuan_ui PRIVATE printing/picturebox.cpp printing/picturebox.h)
