suudokuan_logic(teacher SOURCES teacher/distribution.cpp teacher/criteriagrid.cpp
                        DEPS core_text core_startup core_results core_app)
target_sources(suudokuan_ui PRIVATE teacher/frmtimedata.cpp teacher/frmtimedata.h)
