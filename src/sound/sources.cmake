# sound/: the cue table, the cue player, WAV files; the SDL output. Includes state/, platform/
# and text/.
suudokuan_logic(sound SOURCES sound/soundcues.cpp sound/cueplayer.cpp
                        sound/wavfile.cpp
                DEPS core_text core_platform core_state)
# The SDL audio device: outside the logic libraries, linked by the program and by what plays
# real sound.
add_library(sound_sdl STATIC sound/sdlaudio.cpp sound/sdlaudio.h)
target_link_libraries(sound_sdl PUBLIC core_sound PkgConfig::SDL2)
