# results/: the results file, statistics, the end of a round; the end-of-round screen. Includes
# sound/, state/, platform/, screens/ and text/.
suudokuan_logic(results SOURCES results/resultrecord.cpp results/resultsfile.cpp
                                results/statistics.cpp results/resultsreader.cpp results/posixfile.cpp
                                results/recordround.cpp results/keptrounds.cpp results/roundresult.cpp
                        DEPS core_text core_platform core_state)
target_sources(suudokuan_ui PRIVATE results/frmsyuuryou.cpp results/frmsyuuryou.h)
