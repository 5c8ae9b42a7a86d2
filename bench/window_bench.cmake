# ostrel-window-bench: a run started from the main window, and Cancel's reaction time.
if(TARGET ostrel::ui)
  add_executable(ostrel-window-bench ${CMAKE_CURRENT_LIST_DIR}/window_bench.cpp)
  target_compile_options(ostrel-window-bench PRIVATE ${OSTREL_WARNINGS})
  target_link_libraries(ostrel-window-bench PRIVATE ostrel::ui)
endif()
