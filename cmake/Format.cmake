# Format.Check runs `scripts/format --check` over the tree. It stays off until the tree has been
# formatted once; then configure with -DLIMBFALL_FORMAT_CHECK=ON (and later make it the default).
option(LIMBFALL_FORMAT_CHECK "Test that the C++ sources match .clang-format" OFF)
function(lf_format_test)
    if(LIMBFALL_FORMAT_CHECK)
        add_test(NAME Format.Check COMMAND ${PROJECT_SOURCE_DIR}/scripts/format --check
                 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    endif()
endfunction()
