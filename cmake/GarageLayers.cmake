# One build target per layer, each compiled against an include root that holds only the folders
# it may use, so that an include of a higher layer (or of a sibling behaviour folder) fails to
# compile instead of slipping in unnoticed.
#
# garage_include_root(TARGET NAME FOLDER...) makes ${CMAKE_BINARY_DIR}/include/NAME with one
# symbolic link per FOLDER (a path below the project root, e.g. "platform/core") and puts that
# root on TARGET's public include path.
function(garage_include_root target name)
    set(root "${CMAKE_BINARY_DIR}/include/${name}")
    foreach(folder IN LISTS ARGN)
        get_filename_component(parent "${root}/${folder}" DIRECTORY)
        file(MAKE_DIRECTORY "${parent}")
        if(NOT EXISTS "${root}/${folder}")
            file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC "${root}")
endfunction()

# A behaviour folder (vehicle/, shell/, Creator/, Drone/): an object library that sees the
# runtime and itself, never another behaviour folder or the program.
function(garage_behaviour_library target folder)
    add_library(${target} OBJECT)
    garage_include_root(${target} ${target} platform ${folder})
    target_link_libraries(${target} PUBLIC garage_platform PRIVATE garage_warnings)
endfunction()
