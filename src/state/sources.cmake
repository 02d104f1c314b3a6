# state/: the shared state of the program (AppState, its records and the program-wide tables, the
# limits) and the host interface through which screens reach it. Includes platform/ and text/.
suudokuan_logic(state SOURCES state/host.cpp DEPS core_text core_platform)
