# cmake -DFOLDER=path -DSTEP=prepare|check -P TemporaryFolder.cmake
# prepare: makes the folder, empty. check: fails, naming what is there, when
# the folder holds anything.
if(STEP STREQUAL "prepare")
    file(REMOVE_RECURSE "${FOLDER}")
    file(MAKE_DIRECTORY "${FOLDER}")
elseif(STEP STREQUAL "check")
    file(GLOB left LIST_DIRECTORIES true "${FOLDER}/*" "${FOLDER}/.*")
    if(left)
        list(JOIN left "\n  " shown)
        message(FATAL_ERROR "left behind in ${FOLDER}:\n  ${shown}")
    endif()
else()
    message(FATAL_ERROR "STEP must be prepare or check, not '${STEP}'")
endif()
