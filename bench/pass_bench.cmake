# ostrel-pass-bench: one file pass over a large archive, timed, with its peak memory.
add_executable(ostrel-pass-bench ${CMAKE_CURRENT_LIST_DIR}/pass_bench.cpp)
target_link_libraries(ostrel-pass-bench PRIVATE ostrel::warnings ostrel::engine)
