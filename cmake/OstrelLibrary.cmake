# ostrel_library(name SOURCES...) defines ostrel_<name> with the ostrel::<name> alias,
# root-relative includes and the project's warnings.
function(ostrel_library name)
  add_library(ostrel_${name} ${ARGN})
  add_library(ostrel::${name} ALIAS ostrel_${name})
  target_include_directories(ostrel_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_features(ostrel_${name} PUBLIC cxx_std_20)
  target_link_libraries(ostrel_${name} PRIVATE ostrel::warnings)
endfunction()
