# screens/: the kit every screen is built with (twips placer, click label, fonts, season
# background, wait overlay, Enter key, the text rows model of long lists). Includes nothing of
# src/.
suudokuan_logic(screens SOURCES screens/twips.cpp)
target_sources(suudokuan_ui PRIVATE
    screens/placer.cpp screens/placer.h
    screens/clicklabel.cpp screens/clicklabel.h
    screens/enterkey.cpp screens/enterkey.h
    screens/fonts.cpp screens/fonts.h
    screens/background.cpp screens/background.h
    screens/waitoverlay.cpp screens/waitoverlay.h
    screens/textentry.cpp screens/textentry.h
    screens/textrowsmodel.cpp screens/textrowsmodel.h)
