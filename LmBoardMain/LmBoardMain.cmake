# The main program.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_logo ${CMAKE_CURRENT_BINARY_DIR}/logo.ico)
add_custom_command(OUTPUT ${_logo}
  COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/res/make_logo.py ${_logo}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/res/make_logo.py VERBATIM)
set(_qrc ${CMAKE_CURRENT_BINARY_DIR}/LmBoardMain_res.qrc)
file(GENERATE OUTPUT ${_qrc} CONTENT "<RCC>
 <qresource prefix=\"/\">
  <file alias=\"logo.ico\">${_logo}</file>
  <file alias=\"appStyeSheet.qss\">${CMAKE_CURRENT_SOURCE_DIR}/res/appStyeSheet.qss</file>
 </qresource>
</RCC>
")

# The shell's logic is a library of objects, so its tests link it directly.
add_library(LmBoardShell_objects OBJECT
  src/LmBoardApplication.cpp src/LmBoardApplication.h
  src/LmBoardShell.cpp src/LmBoardShell.h
  src/LmShellRules.cpp src/LmShellRules.h)
_lm_setup_target(LmBoardShell_objects)
target_include_directories(LmBoardShell_objects PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(LmBoardShell_objects PUBLIC
  Qt5::Core Qt5::Gui Qt5::Widgets LmCoreInterface CTKPluginFramework
  QtSingleApplication LmController LmSourceAdaptorServices LmOutsideServices)

lm_add_executable(LmBoardMain SOURCES src/main.cpp LIBS LmBoardShell_objects)
_lm_add_generated_qrc(LmBoardMain ${_qrc} ${_logo} ${CMAKE_CURRENT_SOURCE_DIR}/res/appStyeSheet.qss)
