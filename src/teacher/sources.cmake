suudokuan_logic(teacher SOURCES teacher/distribution.cpp
                        DEPS core_text core_startup core_results core_app)
