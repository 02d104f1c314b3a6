suudokuan_logic(results SOURCES results/resultrecord.cpp results/resultsfile.cpp
                                results/statistics.cpp results/resultsreader.cpp results/posixfile.cpp
                                results/recordround.cpp results/keptrounds.cpp results/roundresult.cpp
                        DEPS core_text core_startup core_app)
target_sources(suudokuan_ui PRIVATE results/frmsyuuryou.cpp results/frmsyuuryou.h)
