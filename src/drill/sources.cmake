# drill/: kanji, problems, the answer board, the round; the drill screen. Includes results/ and
# the folders below it.
suudokuan_logic(drill
    SOURCES drill/kanji.cpp drill/problems.cpp drill/answerboard.cpp drill/round.cpp
    DEPS core_text core_results core_sound core_platform core_state)
target_sources(suudokuan_ui PRIVATE drill/mainfrm.cpp drill/mainfrm.h)
