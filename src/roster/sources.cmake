# roster/: the roster file, grades and filters, the name list; the name screen. Includes results/
# and the folders below it.
suudokuan_logic(roster SOURCES roster/roster.cpp roster/roster.h roster/namelist.cpp
                               roster/namelist.h
                       DEPS core_text core_results core_platform core_state)
target_sources(suudokuan_ui PRIVATE roster/namesel.cpp roster/namesel.h)
