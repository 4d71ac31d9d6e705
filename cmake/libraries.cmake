# The third-party libraries that scripts/lib/libraries.sh has cross-built, and the C++ runtime.

if(NOT EXISTS "${VELMOR_LIBRARIES}/complete")
    message(FATAL_ERROR "The cross-built libraries are missing; build with scripts/build.")
endif()

function(cross_built_library target)
    list(TRANSFORM ARGN REPLACE "^.+$" "${VELMOR_LIBRARIES}/lib/lib\\0.a" OUTPUT_VARIABLE files)
    add_library(${target} INTERFACE IMPORTED)
    target_include_directories(${target} INTERFACE ${VELMOR_LIBRARIES}/include)
    target_link_libraries(${target} INTERFACE ${files})
endfunction()

cross_built_library(JsonCpp jsoncpp)
cross_built_library(GoogleTest gmock gtest)
cross_built_library(MuPDF mupdf freetype jpeg)
find_library(ZLIB_STATIC libz.a REQUIRED)
target_link_libraries(MuPDF INTERFACE ${ZLIB_STATIC})

# The runtime is shared, so that strings and exceptions may pass between the plug-in and the toolkit.
foreach(name libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    add_custom_command(OUTPUT ${BIN_DIR}/${name} DEPENDS ${path} VERBATIM
        COMMAND ${CMAKE_STRIP} -o ${BIN_DIR}/${name} ${path})
    list(APPEND runtime ${BIN_DIR}/${name})
endforeach()
add_custom_target(runtime DEPENDS ${runtime})
add_dependencies(product runtime)
install(FILES ${runtime} DESTINATION .)
