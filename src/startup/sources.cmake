# startup/: folders and settings files, criteria table, program identity, era dates; the splash,
# wait and version screens. Includes sound/, state/, screens/ and text/.
suudokuan_logic(startup SOURCES startup/settings.cpp startup/identity.cpp startup/criteria.cpp
                                startup/eradate.cpp
                        DEPS core_text core_state core_sound PkgConfig::ICU)
target_sources(suudokuan_ui PRIVATE startup/firstfrm.cpp startup/firstfrm.h startup/basefrm.cpp
                                    startup/basefrm.h startup/frmver.cpp startup/frmver.h
                                    startup/splashpicture.cpp startup/splashpicture.h)
