# ostrel-filter-bench: the line filter alone over a file's lines in memory, Shift_JIS out
# against UTF8OUT, best of several rounds.
add_executable(ostrel-filter-bench ${CMAKE_CURRENT_LIST_DIR}/filter_bench.cpp)
target_link_libraries(ostrel-filter-bench PRIVATE ostrel::warnings ostrel::engine)
