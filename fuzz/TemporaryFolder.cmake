# cmake -DFOLDER=path [-DRUNTIME=path] -DSTEP=prepare|check -P TemporaryFolder.cmake
# prepare: makes the folder, empty, and the runtime folder, empty and the
# owner's alone as XDG_RUNTIME_DIR must be. check: fails, naming what is
# there, when the folder holds anything.
if(STEP STREQUAL "prepare")
    file(REMOVE_RECURSE "${FOLDER}")
    file(MAKE_DIRECTORY "${FOLDER}")
    if(RUNTIME)
        file(REMOVE_RECURSE "${RUNTIME}")
        file(MAKE_DIRECTORY "${RUNTIME}")
        file(CHMOD "${RUNTIME}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    endif()
elseif(STEP STREQUAL "check")
    file(GLOB left LIST_DIRECTORIES true "${FOLDER}/*" "${FOLDER}/.*")
    if(left)
        list(JOIN left "\n  " shown)
        message(FATAL_ERROR "left behind in ${FOLDER}:\n  ${shown}")
    endif()
else()
    message(FATAL_ERROR "STEP must be prepare or check, not '${STEP}'")
endif()
