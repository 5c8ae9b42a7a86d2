# ostrel-window-bench: a run started from the main window, and Cancel's reaction time.
if(TARGET ostrel::ui)
  add_executable(ostrel-window-bench ${CMAKE_CURRENT_LIST_DIR}/window_bench.cpp)
  target_link_libraries(ostrel-window-bench PRIVATE ostrel::warnings ostrel::ui)
endif()
