suudokuan_logic(reports SOURCES reports/reporthelpers.cpp reports/rankings.cpp
                                reports/resultlists.cpp reports/reportsheet.cpp
                        DEPS core_text core_startup core_results core_roster core_app core_printing)
target_sources(suudokuan_ui PRIVATE reports/reportpanel.cpp reports/reportpanel.h)
