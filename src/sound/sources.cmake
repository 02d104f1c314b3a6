suudokuan_logic(sound SOURCES sound/soundcues.cpp sound/cueplayer.cpp
                        sound/wavfile.cpp
                DEPS core_text core_app)
# The SDL audio device: outside the logic libraries, linked by the program and by what plays
# real sound.
add_library(sound_sdl STATIC sound/sdlaudio.cpp sound/sdlaudio.h)
target_link_libraries(sound_sdl PUBLIC core_sound PkgConfig::SDL2)
