# Copies SOURCE to DESTINATION unless DESTINATION exists, so that a settings
# file changed by the user survives a rebuild.
if(NOT EXISTS "${DESTINATION}")
    file(COPY_FILE "${SOURCE}" "${DESTINATION}")
endif()
