# The board's build helpers: one function for each kind of target.
#
#   lm_add_library(<Name> [SOURCES ...] [LIBS ...] [PRIVATE_LIBS ...] [INCLUDES ...] [QT ...])
#       Shared library in bin/. Without SOURCES every *.cpp/*.h/*.ui/*.qrc
#       below the calling folder is taken. INCLUDES are public include folders
#       (relative to the calling folder); the calling folder itself and its
#       "include" sub-folder are always public.
#   lm_add_plugin(<Lib> [SOURCES ...] [LIBS ...] [TRANSLATION_PREFIX trans/lmpen_]
#                 [TRANSLATIONS x_CN.ts ...] [VENDOR ..] [CONTACT ..])
#       Plug-in bin/wplugins/<Lib>.so with its manifest at
#       ":/<Lib>/META-INF/MANIFEST.MF" and its translations compiled into
#       ":/<prefix><language>". The objects are also available as the object
#       library <Lib>_objects, so tests can link a plug-in's classes directly.
#   lm_add_executable(<Name> [SOURCES ...] [LIBS ...])
#       Program in bin/.
#   lm_add_test(<tst_name> [SOURCES ...] [LIBS ...] [LABEL deliverable] [TIMEOUT s])
#       QtTest program, registered with CTest; it runs with
#       QT_QPA_PLATFORM=offscreen and a fresh temporary LMBOARD_DATA_DIR.
#   lm_add_bench(<Name> [SOURCES ...] [LIBS ...])
#       Benchmark program in bin/bench/.

include_guard(GLOBAL)

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOUIC ON)
set(CMAKE_AUTORCC ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET default)

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Xml Svg Network Concurrent Test LinguistTools)
# Found once for the whole tree (QuaZip's package file may be loaded only
# once); targets QuaZip::QuaZip and ZLIB::ZLIB.
find_package(ZLIB REQUIRED)
find_package(QuaZip-Qt5 REQUIRED)

set(LM_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(LM_PLUGIN_DIR ${LM_BIN_DIR}/wplugins)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${LM_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${LM_BIN_DIR})
file(MAKE_DIRECTORY ${LM_PLUGIN_DIR})

# ccache, told that precompiled headers and __DATE__ are fine, and that paths
# below the source folder are relative, so another checkout of the same tree
# (CI's fresh clone) still hits the cache.
find_program(LM_CCACHE ccache)
if(LM_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER /usr/bin/env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      ${LM_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

if(LM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(LM_SANITIZE=1)
endif()

# One precompiled header of the common Qt classes, shared by every target.
set(LM_PCH_HEADERS
  <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QList>
  <QtCore/QVector> <QtCore/QMap> <QtCore/QHash> <QtCore/QVariant>
  <QtCore/QDebug> <QtCore/QPointer> <QtCore/QFile> <QtCore/QDir>
  <QtCore/QTimer> <QtCore/QJsonObject> <QtCore/QJsonDocument>
  <QtGui/QPainter> <QtGui/QImage> <QtGui/QPixmap> <QtGui/QColor> <QtGui/QFont>
  <QtWidgets/QWidget> <QtWidgets/QGraphicsItem> <QtWidgets/QGraphicsScene>
  <QtWidgets/QGraphicsView> <QtWidgets/QUndoStack>)
file(WRITE ${CMAKE_BINARY_DIR}/lm_pch.cpp "// precompiled header holder\n")
add_library(lm_pch OBJECT ${CMAKE_BINARY_DIR}/lm_pch.cpp)
set_target_properties(lm_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
# Only Qt's include folders, not its targets: their QT_*_LIB definitions
# differ between consumers and would make GCC refuse the header.
target_include_directories(lm_pch PRIVATE $<TARGET_PROPERTY:Qt5::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
# Same warnings and definitions as every consumer, or GCC refuses the header.
target_compile_options(lm_pch PRIVATE -Wall -Wextra)
target_compile_definitions(lm_pch PRIVATE QT_DEPRECATED_WARNINGS QT_MESSAGELOGCONTEXT
                           $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)
target_precompile_headers(lm_pch PRIVATE ${LM_PCH_HEADERS})

function(lm_add_subdirectories)
  foreach(_d IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_d}/CMakeLists.txt)
      add_subdirectory(${_d})
    endif()
  endforeach()
endfunction()

# Settings common to every target of ours.
function(_lm_setup_target t)
  target_compile_options(${t} PRIVATE -Wall -Wextra)
  target_compile_definitions(${t} PRIVATE QT_DEPRECATED_WARNINGS
                             QT_MESSAGELOGCONTEXT)
  target_include_directories(${t} PRIVATE
    $<TARGET_PROPERTY:Qt5::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  target_precompile_headers(${t} REUSE_FROM lm_pch)
endfunction()

function(_lm_sources out)
  if(ARGN)
    set(${out} ${ARGN} PARENT_SCOPE)
  else()
    file(GLOB_RECURSE _s CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
      ${CMAKE_CURRENT_SOURCE_DIR}/*.ui ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    set(${out} ${_s} PARENT_SCOPE)
  endif()
endfunction()

function(lm_add_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS;PRIVATE_LIBS;INCLUDES" ${ARGN})
  _lm_sources(_src ${A_SOURCES})
  add_library(${name} SHARED ${_src})
  _lm_setup_target(${name})
  set(_inc ${CMAKE_CURRENT_SOURCE_DIR})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
    list(APPEND _inc ${CMAKE_CURRENT_SOURCE_DIR}/include)
  endif()
  foreach(_i IN LISTS A_INCLUDES)
    list(APPEND _inc ${CMAKE_CURRENT_SOURCE_DIR}/${_i})
  endforeach()
  target_include_directories(${name} PUBLIC ${_inc})
  target_link_libraries(${name} PUBLIC Qt5::Core ${A_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  set_target_properties(${name} PROPERTIES
    BUILD_RPATH "\$ORIGIN;\$ORIGIN/.." INSTALL_RPATH "\$ORIGIN;\$ORIGIN/.."
    DEFINE_SYMBOL "${name}_LIBRARY")
endfunction()

# Compiles a generated .qrc with rcc into a source of target t; the listed
# files are dependencies, so generated files (manifests, .qm) are rebuilt first.
function(_lm_add_generated_qrc t qrc)
  get_filename_component(_n ${qrc} NAME_WE)
  set(_cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_${_n}.cpp)
  add_custom_command(OUTPUT ${_cpp}
    COMMAND Qt5::rcc --name ${_n} -o ${_cpp} ${qrc}
    DEPENDS ${qrc} ${ARGN} VERBATIM)
  set_source_files_properties(${_cpp} PROPERTIES SKIP_AUTOGEN ON GENERATED ON)
  target_sources(${t} PRIVATE ${_cpp})
endfunction()

function(lm_add_plugin lib)
  cmake_parse_arguments(A "" "TRANSLATION_PREFIX;VENDOR;CONTACT" "SOURCES;LIBS;TRANSLATIONS" ${ARGN})
  _lm_sources(_src ${A_SOURCES})
  list(FILTER _src EXCLUDE REGEX "\\.ts$")
  add_library(${lib}_objects OBJECT ${_src})
  _lm_setup_target(${lib}_objects)
  target_include_directories(${lib}_objects PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${lib}_objects PUBLIC Qt5::Core LmCoreInterface CTKPluginFramework ${A_LIBS})
  target_compile_definitions(${lib}_objects PRIVATE LM_PLUGIN_NAME="${lib}")

  # The manifest: UTF-8 with a byte-order mark, the fields in this order.
  if(NOT A_VENDOR)
    set(A_VENDOR "Vantrel board team")
  endif()
  if(NOT A_CONTACT)
    set(A_CONTACT "board@vantrel.example")
  endif()
  string(ASCII 239 187 191 _bom)
  set(_mf ${CMAKE_CURRENT_BINARY_DIR}/${lib}_res/META-INF/MANIFEST.MF)
  file(WRITE ${_mf}.in
    "${_bom}Plugin-SymbolicName: ${lib}.Vantrel\n"
    "Plugin-ActivationPolicy: eager\n"
    "Plugin-Category: ${lib}\n"
    "Plugin-ContactAddress: ${A_CONTACT}\n"
    "Plugin-Description: A plugin for vantrel board\n"
    "Plugin-Name: ${lib}\n"
    "Plugin-Vendor: ${A_VENDOR}\n"
    "Plugin-Version: 1.0.0\n")
  configure_file(${_mf}.in ${_mf} COPYONLY)
  set(_qrc ${CMAKE_CURRENT_BINARY_DIR}/${lib}_plugin.qrc)
  set(_body "<RCC>\n <qresource prefix=\"/${lib}\">\n  <file alias=\"META-INF/MANIFEST.MF\">${_mf}</file>\n </qresource>\n")
  set(_deps ${_mf})

  # Translations: each x_<LANG>.ts becomes ":/<prefix><LANG>".
  if(A_TRANSLATIONS)
    set_source_files_properties(${A_TRANSLATIONS} PROPERTIES
      OUTPUT_LOCATION ${CMAKE_CURRENT_BINARY_DIR}/${lib}_qm)
    qt5_add_translation(_qm ${A_TRANSLATIONS})
    string(APPEND _body " <qresource prefix=\"/\">\n")
    foreach(_q IN LISTS _qm)
      get_filename_component(_b ${_q} NAME_WE)
      string(REGEX REPLACE "^.*_([^_]+)$" "\\1" _lang "${_b}")
      string(APPEND _body "  <file alias=\"${A_TRANSLATION_PREFIX}${_lang}\">${_q}</file>\n")
    endforeach()
    string(APPEND _body " </qresource>\n")
    list(APPEND _deps ${_qm})
  endif()
  string(APPEND _body "</RCC>\n")
  file(GENERATE OUTPUT ${_qrc} CONTENT "${_body}")
  _lm_add_generated_qrc(${lib}_objects ${_qrc} ${_deps})

  add_library(${lib} MODULE $<TARGET_OBJECTS:${lib}_objects>)
  target_link_libraries(${lib} PRIVATE ${lib}_objects)
  set_target_properties(${lib} PROPERTIES
    PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${LM_PLUGIN_DIR}
    BUILD_RPATH "\$ORIGIN;\$ORIGIN/.." INSTALL_RPATH "\$ORIGIN;\$ORIGIN/..")
  set_property(GLOBAL APPEND PROPERTY LM_PLUGINS ${lib})
endfunction()

function(lm_add_executable name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  _lm_sources(_src ${A_SOURCES})
  add_executable(${name} ${_src})
  _lm_setup_target(${name})
  target_link_libraries(${name} PRIVATE Qt5::Core ${A_LIBS})
  set_target_properties(${name} PROPERTIES
    BUILD_RPATH "\$ORIGIN;\$ORIGIN/.." INSTALL_RPATH "\$ORIGIN;\$ORIGIN/..")
endfunction()

function(lm_add_test name)
  cmake_parse_arguments(A "" "LABEL;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT A_SOURCES)
    set(A_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  endif()
  if(NOT A_LABEL)
    get_filename_component(A_LABEL ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  add_executable(${name} ${A_SOURCES})
  _lm_setup_target(${name})
  target_link_libraries(${name} PRIVATE Qt5::Core Qt5::Test ${A_LIBS})
  target_compile_definitions(${name} PRIVATE
    LM_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
    LM_TEST_BUILD_DIR="${CMAKE_CURRENT_BINARY_DIR}"
    LM_BIN_DIR="${LM_BIN_DIR}" LM_PLUGIN_DIR="${LM_PLUGIN_DIR}")
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${LM_BIN_DIR}/tests
    BUILD_RPATH "${LM_BIN_DIR};\$ORIGIN/..")
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/cmake/lm-run-test.sh $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES LABELS ${A_LABEL} TIMEOUT ${A_TIMEOUT})
endfunction()

function(lm_add_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  _lm_setup_target(${name})
  target_link_libraries(${name} PRIVATE Qt5::Core ${A_LIBS})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${LM_BIN_DIR}/bench
    BUILD_RPATH "${LM_BIN_DIR};\$ORIGIN/..")
endfunction()
