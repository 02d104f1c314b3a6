# reports/: rankings, result lists, the personal report sheet, the report panel's student list;
# the report panel. Includes roster/, results/, printing/ and the folders below them.
suudokuan_logic(reports SOURCES reports/reporthelpers.cpp reports/rankings.cpp
                                reports/resultlists.cpp reports/reportsheet.cpp
                                reports/studentlist.cpp
                        DEPS core_text core_results core_roster core_platform core_state core_printing)
target_sources(suudokuan_ui PRIVATE reports/reportpanel.cpp reports/reportpanel.h)
