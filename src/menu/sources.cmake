# menu/: level availability, the menu's texts; the level menu, its columns and their geometry,
# and its password panel. Includes reports/ and the folders below it.
suudokuan_logic(menu SOURCES menu/availability.cpp menu/classoverview.cpp menu/menutexts.cpp
                     DEPS core_text core_results core_roster core_platform core_state core_reports)
target_sources(suudokuan_ui PRIVATE menu/seisekitime1.cpp menu/seisekitime1.h menu/levelcolumns.cpp
                                    menu/levelcolumns.h
                                    menu/passwordpanel.cpp menu/passwordpanel.h)
