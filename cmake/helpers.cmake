find_program(RSVG_CONVERT rsvg-convert REQUIRED)

# The C++ sources in the folders and below.
function(sources_in variable)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# Makes a program or library a part of the product, in the given folder of it.
function(ship target folder)
    set_target_properties(${target} PROPERTIES PREFIX ""
        RUNTIME_OUTPUT_DIRECTORY ${BIN_DIR}/${folder} LIBRARY_OUTPUT_DIRECTORY ${BIN_DIR}/${folder})
    install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION ${folder})
    add_dependencies(product ${target})
endfunction()

# Copies the files below `source` to `destination` and lists the copies in `variable`.
# A picture x.svg becomes x.png and, at twice the size, x@2x.png.
function(build_data variable source destination)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*)
    set(outputs)
    foreach(file IN LISTS files)
        if(file MATCHES "^(.*)\\.svg$")
            set(stem ${destination}/${CMAKE_MATCH_1})
            add_custom_command(OUTPUT ${stem}.png ${stem}@2x.png DEPENDS ${source}/${file} VERBATIM
                COMMAND ${RSVG_CONVERT} -o ${stem}.png ${source}/${file}
                COMMAND ${RSVG_CONVERT} -z 2 -o ${stem}@2x.png ${source}/${file})
            list(APPEND outputs ${stem}.png ${stem}@2x.png)
        else()
            add_custom_command(OUTPUT ${destination}/${file} DEPENDS ${source}/${file} VERBATIM
                COMMAND ${CMAKE_COMMAND} -E copy ${source}/${file} ${destination}/${file})
            list(APPEND outputs ${destination}/${file})
        endif()
    endforeach()
    set(${variable} ${outputs} PARENT_SCOPE)
endfunction()

# Ships the data below `source` beside the programs.
function(ship_data target source)
    build_data(outputs ${source} ${BIN_DIR})
    add_custom_target(${target} DEPENDS ${outputs})
    add_dependencies(product ${target})
    foreach(output IN LISTS outputs)
        cmake_path(GET output PARENT_PATH folder)
        cmake_path(RELATIVE_PATH folder BASE_DIRECTORY ${BIN_DIR})
        install(FILES ${output} DESTINATION ${folder})
    endforeach()
endfunction()

# Reading these headers is half the time that a source takes to compile.
function(precompile_common_headers target)
    foreach(header algorithm array atomic filesystem functional map memory mutex optional set
            string vector windows.h ${ARGN})
        target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:<${header}$<ANGLE-R>>")
    endforeach()
endfunction()
