# platform/: the service interfaces (clock, random source, audio output, launcher, messages,
# printers) with their system implementations, and the end-signal handling. Includes printing/'s
# surface interface and text/.
suudokuan_logic(platform SOURCES platform/services.cpp platform/endsignals.cpp
                         DEPS core_text core_printing)
