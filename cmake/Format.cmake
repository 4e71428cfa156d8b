# Format.Check runs `scripts/format --check` over the tree: a source that clang-format (with the
# repository's .clang-format) would change fails the tests. `scripts/format` fixes it.
option(LIMBFALL_FORMAT_CHECK "Test that the C++ sources match .clang-format" ON)
function(lf_format_test)
    if(LIMBFALL_FORMAT_CHECK)
        add_test(NAME Format.Check COMMAND ${PROJECT_SOURCE_DIR}/scripts/format --check
                 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    endif()
endfunction()
