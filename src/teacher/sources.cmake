suudokuan_logic(teacher SOURCES teacher/distribution.cpp teacher/datalisting.cpp
                        DEPS core_text core_startup core_results core_roster core_reports core_app)
