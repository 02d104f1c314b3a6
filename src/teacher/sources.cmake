# teacher/: criteria grid, distribution, record listing; the criteria editor and the data
# manager. Includes reports/, startup/ and the folders below them.
suudokuan_logic(teacher SOURCES teacher/distribution.cpp teacher/datalisting.cpp
                                teacher/criteriagrid.cpp
                        DEPS core_text core_startup core_results core_roster core_reports core_platform core_state)
target_sources(suudokuan_ui PRIVATE teacher/frmdata.cpp teacher/frmdata.h teacher/frmtimedata.cpp
                                    teacher/frmtimedata.h)
