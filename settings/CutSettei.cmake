# The Settings dialog: the only Qt target of settings/.
ostrel_library(cutsettei
  ${CMAKE_CURRENT_LIST_DIR}/CutSettei.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CutSettei.h
  ${CMAKE_CURRENT_LIST_DIR}/CutSettei_bindings.h
  ${CMAKE_CURRENT_LIST_DIR}/CutSettei_builders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_widgets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dialog_widgets.h
  ${CMAKE_CURRENT_LIST_DIR}/window_basics.h)
set_target_properties(ostrel_cutsettei PROPERTIES AUTOMOC ON)
target_link_libraries(ostrel_cutsettei PUBLIC ostrel::settings ostrel::i18n Qt6::Widgets)
