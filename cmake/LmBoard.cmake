# The board's build helpers: one function for each kind of target. Every
# function is strict: an unknown argument or a missing required one stops
# the configuration. Source lists are explicit and relative to the calling
# folder.
#
#   lm_add_subdirectories(<folder> ...)
#       Adds each folder; a folder that is missing or has no CMakeLists.txt
#       is an error.
#   lm_add_library(<Name> SOURCES ... [LIBS ...] [PRIVATE_LIBS ...] [INCLUDES ...])
#       Shared library in bin/. The calling folder, its "include" sub-folder
#       (when there is one) and INCLUDES are public include folders.
#   lm_add_object_library(<Name> SOURCES ... [LIBS ...] [INCLUDES ...] [DEFINES ...])
#       Objects for a program, a library or tests to link; LIBS and INCLUDES
#       (default: the calling folder) are public, DEFINES private.
#   lm_add_static_library(<Name> SOURCES ... [LIBS ...] [INCLUDES ...] [DEFINES ...])
#       Static library; LIBS and INCLUDES (default: the calling folder) public.
#   lm_add_interface_library(<Name> [HEADERS ...] [LIBS ...] [INCLUDES ...])
#       Header-only target: INCLUDES (default: the calling folder) and LIBS
#       reach every target that links it.
#   lm_add_plugin(<Lib> SOURCES ... [LIBS ...]
#                 [ACTIVATOR <Impl> [SERVICE <Interface>] [IMPL_HEADER <file>]]
#                 [IID <text>] [SYMBOLIC_NAME <name>] [NAME <name>] [DESCRIPTION <text>]
#                 [VENDOR <text>] [CONTACT <text>]
#                 [TRANSLATION_PREFIX "trans/<Lib>_" TRANSLATIONS <Lib>_<LANG>.ts ...]
#                 [OUTPUT_DIRECTORY <folder>] [WITH_WINDOW])
#       Plug-in <Lib>.so in bin/wplugins, built with hidden visibility, with
#       its manifest at ":/<Lib>/META-INF/MANIFEST.MF" (SYMBOLIC_NAME defaults
#       to "<Lib>.Vantrel", NAME (its category and name) to <Lib>,
#       DESCRIPTION to "A plugin for vantrel board") and
#       its translations compiled into ":/<prefix><LANG>". ACTIVATOR generates
#       the activator class <Lib>Activator (over LmPluginActivator<Impl, Service>
#       of LmPluginKit.h; Service defaults to LmCoreInterface, the header to
#       <Impl>.h) with the Qt plug-in IID (default "<LIB>_VANTREL"). The
#       objects are also the object library <Lib>_objects, so tests can link a
#       plug-in's classes. A plug-in with an OUTPUT_DIRECTORY (test and
#       benchmark plug-ins) is not one of the board's plug-ins. WITH_WINDOW: the
#       plug-in puts its tools on the teaching board's own toolbar, so the
#       board starts it before its window shows; its manifest says so
#       ("Plugin-StartsWithWindow: true") and is also written beside the
#       plug-in file as <Lib>.MF, where the board reads it without loading
#       the plug-in.
#   lm_add_lupdate(<Name> <x_LANG.ts> ...)
#       The target lm_update_translations_<Name>, part of lm_update_translations:
#       lupdate over the calling folder brings the .ts files up to date (new
#       texts unfinished, vanished ones obsolete, no source locations).
#       lm_add_plugin and lm_add_library call it for their TRANSLATIONS.
#   lm_add_resources(<target> <name> [PREFIX <prefix>] FILES <alias> <file> ...)
#       Compiles a resource collection of (partly generated) files into the
#       target; the files are dependencies, so they are made first.
#   lm_add_executable(<Name> SOURCES ... [LIBS ...] [OUTPUT_DIRECTORY <folder>] [INSTALL])
#       Program in bin/ (or the folder: build-time tools, test helpers);
#       INSTALL ships it (a program the board or a user starts).
#   lm_add_desktop_entry(<program> TEMPLATE <file.desktop.in> ICON <file> ICON_NAME <name>)
#       The program's desktop entry (@LM_DESKTOP_EXEC@ and @LM_DESKTOP_ICON@
#       filled in): in the build's share/applications, starting the built
#       program; installed, starting <prefix>/bin/<program> (a link into the
#       program folder) with the icon (a PNG of 128 pixels or an SVG; may be
#       a generated file) installed under ICON_NAME.
#   lm_add_test(<tst_topic> [SOURCES ...] [LIBS ...] [DEPENDS ...] [DEFINES ...]
#               [INCLUDES ...] [LABEL <deliverable>] [TIMEOUT <s>])
#       QtTest class <deliverable>_<topic> (SOURCES default: tst_topic.cpp;
#       the deliverable: LABEL, default the calling folder's name), registered
#       with CTest under that name and label; it runs with
#       QT_QPA_PLATFORM=offscreen, a fresh temporary LMBOARD_DATA_DIR and its own TMPDIR.
#       The classes of one folder that end with QTEST_*MAIN share one program,
#       <folder>_tests in bin/tests, whose first argument names the topic to
#       run (`<folder>_tests <topic> [QtTest arguments]`, `--list` lists them);
#       a file with its own main() is the program <deliverable>_<topic>.
#       A test finds the source and build trees and its folder in both
#       through LmTestPaths (cmake/testgroup/LmTestPaths.h): no path is
#       compiled into it, so its object is the same in every build folder.
#       A long test listed in tests/costs.txt starts first in a parallel run.
#   lm_test_command(<variable> <test>)
#       The command (program and arguments) that runs a test of lm_add_test.
#   lm_add_xvfb_test(<test program>)
#       Runs a test of lm_add_test once more on a virtual X server
#       with a 1920 x 1080 primary screen (Qt's xcb platform), as the test
#       <program>_xvfb with the same label.
#   lm_check_tests_registered(<folder>)
#       Fails when a tst_*.cpp below the folder belongs to no test.
#   lm_check_sources_listed(<folder> ...)
#       Fails when a .cpp below the folders is named by no target of these
#       functions.
#   lm_add_bench(<Name> SOURCES ... [LIBS ...] [DEPENDS ...])
#       Benchmark program in bin/bench/; bench/ is on its include path
#       (LmBenchHeadless.h: headless unless the caller names a platform).

#
# With LM_UNITY (the default) every target of these functions but the test
# programs is a unity build: its sources compiled in batches of 8 as one
# file each. A source that cannot share a batch is marked
# SKIP_UNITY_BUILD_INCLUSION in its folder's CMakeLists.txt, saying why.

include_guard(GLOBAL)

set(LM_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOUIC ON)
set(CMAKE_AUTORCC ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET default)

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Xml Svg Network Concurrent Test LinguistTools PrintSupport)
# Found once for the whole tree (QuaZip's package file may be loaded only
# once); targets QuaZip::QuaZip and ZLIB::ZLIB.
find_package(ZLIB REQUIRED)
find_package(QuaZip-Qt5 REQUIRED)

set(LM_BIN_DIR ${CMAKE_BINARY_DIR}/bin)
set(LM_PLUGIN_DIR ${LM_BIN_DIR}/wplugins)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${LM_BIN_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${LM_BIN_DIR})
file(MAKE_DIRECTORY ${LM_PLUGIN_DIR})

# An installation keeps the program folder as the build lays it out in bin/:
# <prefix>/lib/vantrel holds the programs, the libraries, wplugins/,
# sqldrivers/, data/ and fonts/ (every RPATH is relative to it); <prefix>/bin
# holds links to the programs a user starts, <prefix>/share their desktop
# entries and icons. Test and benchmark targets are never installed.
set(LM_INSTALL_DIR lib/vantrel)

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
# A unity batch includes its sources by their absolute paths, and Qt's
# message context (QT_MESSAGELOGCONTEXT) and Q_ASSERT compile __FILE__ into
# the code: the batch of another checkout would never match in the cache.
# __FILE__ names the source relative to the source folder instead, so every
# batch compiles the same in every checkout (debug information keeps the
# absolute paths).
add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)

if(LM_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  add_compile_definitions(LM_SANITIZE=1)
endif()

# Debug information: LM_DEBUG_INFO (-g, -g1 or -g0) over the build type's.
# A sanitizer build takes -g1 unless told otherwise: its reports name file
# and line with it, at half the compile time of -g and a smaller precompiled
# header. The optimised half of tools/test.sh takes -g0 (a packager's
# RelWithDebInfo build keeps its -g).
set(LM_DEBUG_INFO "" CACHE STRING "Debug information (-g, -g1, -g0); empty: -g1 with LM_SANITIZE, else the build type's")
set(LM_DEBUG_INFO_FLAG ${LM_DEBUG_INFO})
if(NOT LM_DEBUG_INFO_FLAG AND LM_SANITIZE)
  set(LM_DEBUG_INFO_FLAG -g1)
endif()
if(LM_DEBUG_INFO_FLAG)
  if(NOT LM_DEBUG_INFO_FLAG MATCHES "^-g[0-3]?$")
    message(FATAL_ERROR "LM_DEBUG_INFO: -g, -g0, -g1, -g2 or -g3, not ${LM_DEBUG_INFO_FLAG}")
  endif()
  add_compile_options(${LM_DEBUG_INFO_FLAG})
endif()

# LLVM's linker (package lld) where there is one, else gold: both link the
# tree's hundred-odd libraries, plug-ins and programs in about half the time
# of the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld LM_HAVE_LLD)
if(LM_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
else()
  check_linker_flag(CXX -fuse-ld=gold LM_HAVE_GOLD)
  if(LM_HAVE_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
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

# The tests' precompiled header: the same classes, all of QtTest and the
# registry of a folder's test program (cmake/testgroup/LmTestPch.h). QtTest
# looks at QT_GUI_LIB, QT_WIDGETS_LIB and QT_NETWORK_LIB, which differ from
# test to test, so the header is made and used with them undefined (it
# defines them itself).
set(LM_TEST_PCH_UNDEFS -UQT_GUI_LIB -UQT_WIDGETS_LIB -UQT_NETWORK_LIB)
file(WRITE ${CMAKE_BINARY_DIR}/lm_pch_test.cpp "// precompiled header holder\n")
add_library(lm_pch_test OBJECT ${CMAKE_BINARY_DIR}/lm_pch_test.cpp)
set_target_properties(lm_pch_test PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_include_directories(lm_pch_test PRIVATE
  $<TARGET_PROPERTY:Qt5::Widgets,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:Qt5::Test,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:Qt5::Network,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_options(lm_pch_test PRIVATE -Wall -Wextra ${LM_TEST_PCH_UNDEFS})
target_compile_definitions(lm_pch_test PRIVATE QT_DEPRECATED_WARNINGS QT_MESSAGELOGCONTEXT
                           $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)
# Named through an include folder, not by its absolute path, so the header
# (and with it every test object) is the same in every build folder and
# checkout of the tree.
target_include_directories(lm_pch_test PRIVATE ${LM_CMAKE_DIR}/testgroup)
target_precompile_headers(lm_pch_test PRIVATE ${LM_PCH_HEADERS} <LmTestPch.h>)

# No absolute path of the source or build folder on a test's compile
# command: ccache would miss every test object in a second build folder.
# Qt's test module hands every test QT_TESTCASE_BUILDDIR (the build folder,
# for QFINDTESTDATA, which no test uses); it goes. Tests find the folders at
# run time through LmTestPaths (cmake/testgroup/LmTestPaths.h), whose one
# source file knows them.
get_target_property(_lm_test_defs Qt5::Test INTERFACE_COMPILE_DEFINITIONS)
if(_lm_test_defs)
  list(FILTER _lm_test_defs EXCLUDE REGEX "^QT_TESTCASE_BUILDDIR=")
  set_target_properties(Qt5::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${_lm_test_defs}")
endif()
add_library(lm_test_paths STATIC ${LM_CMAKE_DIR}/testgroup/LmTestPaths.cpp)
set_target_properties(lm_test_paths PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
target_include_directories(lm_test_paths PUBLIC ${LM_CMAKE_DIR}/testgroup)
target_compile_options(lm_test_paths PRIVATE -Wall -Wextra)
target_compile_definitions(lm_test_paths PRIVATE
  LM_TEST_PATHS_SOURCE="${CMAKE_SOURCE_DIR}" LM_TEST_PATHS_BUILD="${CMAKE_BINARY_DIR}")
target_link_libraries(lm_test_paths PUBLIC Qt5::Core)

# ---- internal helpers (used only in this file) --------------------------------

# True when the calling folder ships with the board (not below tests/ or bench/).
function(_lm_ships out)
  set(_ships TRUE)
  foreach(_top tests bench)
    string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${CMAKE_SOURCE_DIR}/${_top}/" _at)
    if(_at EQUAL 0)
      set(_ships FALSE)
    endif()
  endforeach()
  set(${out} ${_ships} PARENT_SCOPE)
endfunction()

# Parses the arguments of function fn like cmake_parse_arguments with prefix
# A; unknown arguments and missing REQUIRED keywords stop the configuration.
macro(_lm_parse fn options one multi required)
  cmake_parse_arguments(A "${options}" "${one}" "${multi}" ${ARGN})
  if(A_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "${fn}: unknown arguments: ${A_UNPARSED_ARGUMENTS}")
  endif()
  foreach(_lm_req IN ITEMS ${required})
    if(NOT A_${_lm_req})
      message(FATAL_ERROR "${fn}: ${_lm_req} is required")
    endif()
  endforeach()
endmacro()

# Settings common to every target of ours.
# (Test programs take the tests' precompiled header, lm_pch_test, made with
# QtTest's module macros undefined.)
function(_lm_setup_target t)
  set(_pch lm_pch)
  if(ARGC GREATER 1)
    set(_pch ${ARGV1})
  endif()
  target_compile_options(${t} PRIVATE -Wall -Wextra)
  if(_pch STREQUAL "lm_pch_test")
    target_compile_options(${t} PRIVATE ${LM_TEST_PCH_UNDEFS})
  endif()
  target_compile_definitions(${t} PRIVATE QT_DEPRECATED_WARNINGS
                             QT_MESSAGELOGCONTEXT)
  target_include_directories(${t} PRIVATE
    $<TARGET_PROPERTY:Qt5::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  target_precompile_headers(${t} REUSE_FROM ${_pch})
  # Unity build (see the top of this file). A source that cannot share a
  # batch defines a name of its own (static, in an anonymous namespace, a
  # macro) that another source of the target defines too.
  set_target_properties(${t} PROPERTIES UNITY_BUILD ${LM_UNITY} UNITY_BUILD_BATCH_SIZE 8)
  # GCC takes the sources of a batch for headers and warns of a private
  # class holding a type of the source's anonymous namespace, sound in a
  # source file.
  target_compile_options(${t} PRIVATE $<$<BOOL:$<TARGET_PROPERTY:UNITY_BUILD>>:-Wno-subobject-linkage>)
  _lm_take_qrc(${t})
endfunction()

function(_lm_set_rpath t)
  set_target_properties(${t} PROPERTIES
    BUILD_RPATH "\$ORIGIN;\$ORIGIN/.." INSTALL_RPATH "\$ORIGIN;\$ORIGIN/..")
endfunction()

# Include folders named relative to the calling folder, made absolute; the
# calling folder itself when none are named.
function(_lm_includes out)
  set(_inc "")
  foreach(_i IN LISTS ARGN)
    if(IS_ABSOLUTE ${_i})
      list(APPEND _inc ${_i})
    else()
      list(APPEND _inc ${CMAKE_CURRENT_SOURCE_DIR}/${_i})
    endif()
  endforeach()
  if(NOT _inc)
    set(_inc ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(${out} ${_inc} PARENT_SCOPE)
endfunction()

# Notes the named sources (relative to the calling folder) as listed by a
# target, for lm_check_sources_listed.
function(_lm_record_sources)
  foreach(_s IN LISTS ARGN)
    if(NOT _s MATCHES "^\\$<")
      get_filename_component(_abs ${_s} ABSOLUTE)
      set_property(GLOBAL APPEND PROPERTY LM_LISTED_SOURCES ${_abs})
    endif()
  endforeach()
endfunction()

# Compiles the resource collection file qrc with rcc into a source of target
# t; the listed files are dependencies, so generated files (manifests, .qm)
# are made first.
function(_lm_compile_qrc t qrc)
  get_filename_component(_n ${qrc} NAME_WE)
  set(_cpp ${CMAKE_CURRENT_BINARY_DIR}/qrc_${_n}.cpp)
  add_custom_command(OUTPUT ${_cpp}
    COMMAND Qt5::rcc --name ${_n} --depfile ${_cpp}.d -o ${_cpp} ${qrc}
    DEPENDS ${qrc} ${ARGN} DEPFILE ${_cpp}.d VERBATIM)
  lm_resource_sources(${_cpp})
  get_property(_grouped GLOBAL PROPERTY LM_TEST_GROUPED_${t})
  if(_grouped)
    # A test class in its folder's program: the resources go into that program.
    set_property(DIRECTORY APPEND PROPERTY LM_TEST_GROUP_SOURCES ${_cpp})
  else()
    target_sources(${t} PRIVATE ${_cpp})
  endif()
endfunction()

# Resource files (.qrc) listed among the sources of target t: compiled by
# _lm_compile_qrc rather than by CMake's AUTORCC, as plain data.
function(_lm_take_qrc t)
  get_target_property(_sources ${t} SOURCES)
  foreach(_s IN LISTS _sources)
    if(_s MATCHES "\\.qrc$" AND NOT _s MATCHES "^\\$<")
      get_filename_component(_qrc ${_s} ABSOLUTE)
      set_source_files_properties(${_s} PROPERTIES SKIP_AUTORCC ON)
      _lm_compile_qrc(${t} ${_qrc})
    endif()
  endforeach()
endfunction()

# ---- public functions ------------------------------------------------------------

# Marks C++ sources written by rcc (resource data) to compile as plain data:
# without the precompiled header, debug information or sanitizers (a data
# array has no code to check), each in a file of its own (rcc names its data
# arrays the same in every collection).
function(lm_resource_sources)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_AUTOGEN ON GENERATED ON
    SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON COMPILE_OPTIONS "-g0;-fno-sanitize=all")
endfunction()

# A macro, so a folder's set(... PARENT_SCOPE) reaches the calling folder as
# it does with add_subdirectory.
macro(lm_add_subdirectories)
  foreach(_lm_d ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_lm_d}/CMakeLists.txt)
      message(FATAL_ERROR "lm_add_subdirectories: ${CMAKE_CURRENT_SOURCE_DIR}/${_lm_d} has no CMakeLists.txt")
    endif()
    add_subdirectory(${_lm_d})
  endforeach()
endmacro()

function(lm_add_library name)
  _lm_parse(lm_add_library "" "TRANSLATION_PREFIX" "SOURCES;LIBS;PRIVATE_LIBS;INCLUDES;TRANSLATIONS" "SOURCES" ${ARGN})
  add_library(${name} SHARED ${A_SOURCES})
  if(A_TRANSLATIONS)
    lm_add_translations(${name} ${name}_translations PREFIX ${A_TRANSLATION_PREFIX} FILES ${A_TRANSLATIONS})
  endif()
  _lm_setup_target(${name})
  _lm_record_sources(${A_SOURCES})
  set(_inc ${CMAKE_CURRENT_SOURCE_DIR})
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include)
    list(APPEND _inc ${CMAKE_CURRENT_SOURCE_DIR}/include)
  endif()
  if(A_INCLUDES)
    _lm_includes(_more ${A_INCLUDES})
    list(APPEND _inc ${_more})
  endif()
  target_include_directories(${name} PUBLIC ${_inc})
  target_link_libraries(${name} PUBLIC Qt5::Core ${A_LIBS} PRIVATE ${A_PRIVATE_LIBS})
  _lm_set_rpath(${name})
  set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "${name}_LIBRARY")
  _lm_ships(_ships)
  if(_ships)
    install(TARGETS ${name} LIBRARY DESTINATION ${LM_INSTALL_DIR})
  endif()
endfunction()

# Objects (OBJECT) or a static library (STATIC) with public LIBS and
# INCLUDES (default: the calling folder).
function(_lm_add_archive kind fn name)
  _lm_parse(${fn} "" "" "SOURCES;LIBS;INCLUDES;DEFINES" "SOURCES" ${ARGN})
  add_library(${name} ${kind} ${A_SOURCES})
  _lm_setup_target(${name})
  _lm_record_sources(${A_SOURCES})
  _lm_includes(_inc ${A_INCLUDES})
  target_include_directories(${name} PUBLIC ${_inc})
  target_link_libraries(${name} PUBLIC Qt5::Core ${A_LIBS})
  if(A_DEFINES)
    target_compile_definitions(${name} PRIVATE ${A_DEFINES})
  endif()
endfunction()

function(lm_add_object_library name)
  _lm_add_archive(OBJECT lm_add_object_library ${name} ${ARGN})
endfunction()

function(lm_add_static_library name)
  _lm_add_archive(STATIC lm_add_static_library ${name} ${ARGN})
endfunction()

function(lm_add_interface_library name)
  _lm_parse(lm_add_interface_library "" "" "HEADERS;LIBS;INCLUDES" "" ${ARGN})
  add_library(${name} INTERFACE)
  if(A_HEADERS)
    _lm_includes(_headers ${A_HEADERS})
    target_sources(${name} INTERFACE ${_headers})
  endif()
  _lm_includes(_inc ${A_INCLUDES})
  target_include_directories(${name} INTERFACE ${_inc})
  target_link_libraries(${name} INTERFACE Qt5::Core ${A_LIBS})
endfunction()

function(lm_add_resources t name)
  _lm_parse(lm_add_resources "" "PREFIX" "FILES" "FILES" ${ARGN})
  if(NOT A_PREFIX)
    set(A_PREFIX "/")
  endif()
  list(LENGTH A_FILES _n)
  math(EXPR _odd "${_n} % 2")
  if(_odd)
    message(FATAL_ERROR "lm_add_resources: FILES takes pairs of alias and file")
  endif()
  set(_body "<RCC>\n <qresource prefix=\"${A_PREFIX}\">\n")
  set(_deps "")
  math(EXPR _last "${_n} - 1")
  foreach(_i RANGE 0 ${_last} 2)
    math(EXPR _j "${_i} + 1")
    list(GET A_FILES ${_i} _alias)
    list(GET A_FILES ${_j} _file)
    string(APPEND _body "  <file alias=\"${_alias}\">${_file}</file>\n")
    list(APPEND _deps ${_file})
  endforeach()
  string(APPEND _body " </qresource>\n</RCC>\n")
  set(_qrc ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc)
  file(GENERATE OUTPUT ${_qrc} CONTENT "${_body}")
  _lm_compile_qrc(${t} ${_qrc} ${_deps})
endfunction()

function(lm_add_lupdate name)
  if(NOT ARGN)
    message(FATAL_ERROR "lm_add_lupdate(${name}): no .ts files")
  endif()
  set(_ts "")
  foreach(_f IN LISTS ARGN)
    get_filename_component(_abs ${_f} ABSOLUTE)
    list(APPEND _ts ${_abs})
  endforeach()
  add_custom_target(lm_update_translations_${name}
    COMMAND Qt5::lupdate -silent -locations none ${CMAKE_CURRENT_SOURCE_DIR} -ts ${_ts}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    COMMENT "Updating the translations of ${name}" VERBATIM)
  if(NOT TARGET lm_update_translations)
    add_custom_target(lm_update_translations)
  endif()
  add_dependencies(lm_update_translations lm_update_translations_${name})
endfunction()

function(_lm_check_catalogue_owner t owner)
  if(NOT TARGET ${owner})
    message(FATAL_ERROR "lm_add_translations(${t}): trans/${owner}_ is named after no target; "
      "a catalogue is named after the plug-in, library or program it belongs to")
  endif()
endfunction()

# Translations of target t: each <x>_<LANG>.ts is compiled with lrelease at
# build time and embedded as ":/<PREFIX><LANG>" (PREFIX such as "trans/LmPen_").
function(lm_add_translations t name)
  _lm_parse(lm_add_translations "" "PREFIX" "FILES" "PREFIX;FILES" ${ARGN})
  # One rule for every deliverable: its catalogues are named after it,
  # <Name>_<LANG>.ts embedded as ":/trans/<Name>_<LANG>", the language in
  # capitals ("CN"); <Name> is a target of the board: the plug-in, library or
  # program itself, or the plug-in whose library carries its texts
  # (LmChineseCore carries LmChineseSub's).
  if(NOT A_PREFIX MATCHES "^trans/([A-Za-z0-9]+)_$")
    message(FATAL_ERROR "lm_add_translations(${t}): the prefix is trans/<Name>_, not ${A_PREFIX}")
  endif()
  set(_owner ${CMAKE_MATCH_1})
  foreach(_f IN LISTS A_FILES)
    get_filename_component(_base ${_f} NAME)
    if(NOT _base MATCHES "^${_owner}_[A-Z][A-Z]\\.ts$")
      message(FATAL_ERROR "lm_add_translations(${t}): ${_f} is not named ${_owner}_<LANG>.ts")
    endif()
  endforeach()
  # Checked once every target is known (the names are put in now: a deferred
  # call reads its variables when it runs).
  cmake_language(EVAL CODE
    "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _lm_check_catalogue_owner [[${t}]] [[${_owner}]])")
  lm_add_lupdate(${_owner} ${A_FILES})
  set_source_files_properties(${A_FILES} PROPERTIES OUTPUT_LOCATION ${CMAKE_CURRENT_BINARY_DIR}/${name}_qm)
  qt5_add_translation(_qm ${A_FILES})
  set(_pairs "")
  foreach(_q IN LISTS _qm)
    get_filename_component(_b ${_q} NAME_WE)
    string(REGEX REPLACE "^.*_([^_]+)$" "\\1" _lang "${_b}")
    list(APPEND _pairs "${A_PREFIX}${_lang}" ${_q})
  endforeach()
  lm_add_resources(${t} ${name} FILES ${_pairs})
endfunction()

function(lm_add_plugin lib)
  _lm_parse(lm_add_plugin "WITH_WINDOW"
    "ACTIVATOR;SERVICE;IMPL_HEADER;IID;SYMBOLIC_NAME;NAME;DESCRIPTION;VENDOR;CONTACT;TRANSLATION_PREFIX;OUTPUT_DIRECTORY"
    "SOURCES;LIBS;TRANSLATIONS" "SOURCES" ${ARGN})
  if(A_TRANSLATIONS AND NOT A_TRANSLATION_PREFIX)
    message(FATAL_ERROR "lm_add_plugin(${lib}): TRANSLATIONS need a TRANSLATION_PREFIX")
  endif()
  if((A_SERVICE OR A_IMPL_HEADER) AND NOT A_ACTIVATOR)
    message(FATAL_ERROR "lm_add_plugin(${lib}): SERVICE and IMPL_HEADER belong to an ACTIVATOR")
  endif()
  add_library(${lib}_objects OBJECT ${A_SOURCES})
  _lm_setup_target(${lib}_objects)
  _lm_record_sources(${A_SOURCES})
  target_include_directories(${lib}_objects PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${lib}_objects PUBLIC Qt5::Core LmCoreInterface CTKPluginFramework ${A_LIBS})
  target_compile_definitions(${lib}_objects PRIVATE LM_PLUGIN_NAME="${lib}")
  # Only the Qt plug-in entry points leave the plug-in file.
  set_target_properties(${lib}_objects PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

  if(NOT A_IID)
    string(TOUPPER "${lib}_VANTREL" A_IID)
  endif()
  if(A_ACTIVATOR)
    set(LM_ACT_LIB ${lib})
    set(LM_ACT_IMPL ${A_ACTIVATOR})
    set(LM_ACT_CLASS ${lib}Activator)
    set(LM_ACT_IID ${A_IID})
    set(LM_ACT_SERVICE LmCoreInterface)
    if(A_SERVICE)
      set(LM_ACT_SERVICE ${A_SERVICE})
    endif()
    set(LM_ACT_HEADER ${A_ACTIVATOR}.h)
    if(A_IMPL_HEADER)
      set(LM_ACT_HEADER ${A_IMPL_HEADER})
    endif()
    string(TOUPPER "${lib}ACTIVATOR_H" LM_ACT_GUARD)
    set(_act ${CMAKE_CURRENT_BINARY_DIR}/${lib}_activator/${lib}Activator.h)
    configure_file(${LM_CMAKE_DIR}/LmPluginActivator.h.in ${_act} @ONLY)
  endif()

  # The manifest: UTF-8 with a byte-order mark, the fields in this order.
  if(NOT A_SYMBOLIC_NAME)
    set(A_SYMBOLIC_NAME "${lib}.Vantrel")
  endif()
  if(NOT A_NAME)
    set(A_NAME ${lib})
  endif()
  if(NOT A_DESCRIPTION)
    set(A_DESCRIPTION "A plugin for vantrel board")
  endif()
  if(NOT A_VENDOR)
    set(A_VENDOR "Vantrel board team")
  endif()
  if(NOT A_CONTACT)
    set(A_CONTACT "board@vantrel.example")
  endif()
  string(ASCII 239 187 191 _bom)
  set(_mf ${CMAKE_CURRENT_BINARY_DIR}/${lib}_res/META-INF/MANIFEST.MF)
  file(WRITE ${_mf}.in
    "${_bom}Plugin-SymbolicName: ${A_SYMBOLIC_NAME}\n"
    "Plugin-ActivationPolicy: eager\n"
    "Plugin-Category: ${A_NAME}\n"
    "Plugin-ContactAddress: ${A_CONTACT}\n"
    "Plugin-Description: ${A_DESCRIPTION}\n"
    "Plugin-Name: ${A_NAME}\n"
    "Plugin-Vendor: ${A_VENDOR}\n"
    "Plugin-Version: 1.0.0\n")
  if(A_WITH_WINDOW)
    file(APPEND ${_mf}.in "Plugin-StartsWithWindow: true\n")
  endif()
  configure_file(${_mf}.in ${_mf} COPYONLY)
  if(A_WITH_WINDOW)
    set(_mf_dir ${LM_PLUGIN_DIR})
    if(A_OUTPUT_DIRECTORY)
      set(_mf_dir ${A_OUTPUT_DIRECTORY})
    else()
      install(FILES ${_mf} DESTINATION ${LM_INSTALL_DIR}/wplugins RENAME ${lib}.MF)
    endif()
    configure_file(${_mf} ${_mf_dir}/${lib}.MF COPYONLY)
  endif()
  set(_qrc ${CMAKE_CURRENT_BINARY_DIR}/${lib}_plugin.qrc)
  set(_body "<RCC>\n <qresource prefix=\"/${lib}\">\n  <file alias=\"META-INF/MANIFEST.MF\">${_mf}</file>\n </qresource>\n")
  set(_deps ${_mf})

  if(A_TRANSLATIONS)
    lm_add_translations(${lib}_objects ${lib}_translations PREFIX ${A_TRANSLATION_PREFIX} FILES ${A_TRANSLATIONS})
  endif()
  string(APPEND _body "</RCC>\n")
  file(GENERATE OUTPUT ${_qrc} CONTENT "${_body}")
  _lm_compile_qrc(${lib}_objects ${_qrc} ${_deps})

  add_library(${lib} MODULE $<TARGET_OBJECTS:${lib}_objects>)
  target_link_libraries(${lib} PRIVATE ${lib}_objects)
  set_target_properties(${lib} PROPERTIES PREFIX "")
  # The generated activator (with the plug-in entry points) belongs to the
  # plug-in file alone, so tests may link the objects of several plug-ins.
  if(A_ACTIVATOR)
    _lm_setup_target(${lib})
    target_sources(${lib} PRIVATE ${_act})
    set_target_properties(${lib} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
  _lm_set_rpath(${lib})
  # A plug-in given an OUTPUT_DIRECTORY, or made where LM_SAMPLE_PLUGIN_DIR
  # is set (the maintainer's guide's sample, docs/examples), is neither
  # loaded by the board nor installed.
  if(NOT A_OUTPUT_DIRECTORY AND LM_SAMPLE_PLUGIN_DIR)
    set(A_OUTPUT_DIRECTORY ${LM_SAMPLE_PLUGIN_DIR})
  endif()
  if(A_OUTPUT_DIRECTORY)
    set_target_properties(${lib} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${A_OUTPUT_DIRECTORY})
  else()
    set_target_properties(${lib} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${LM_PLUGIN_DIR})
    set_property(GLOBAL APPEND PROPERTY LM_PLUGINS ${lib})
    install(TARGETS ${lib} LIBRARY DESTINATION ${LM_INSTALL_DIR}/wplugins)
  endif()
endfunction()

function(lm_add_executable name)
  _lm_parse(lm_add_executable "INSTALL" "OUTPUT_DIRECTORY" "SOURCES;LIBS" "SOURCES" ${ARGN})
  if(A_INSTALL AND A_OUTPUT_DIRECTORY)
    message(FATAL_ERROR "lm_add_executable(${name}): a program with an OUTPUT_DIRECTORY is not installed")
  endif()
  add_executable(${name} ${A_SOURCES})
  _lm_setup_target(${name})
  _lm_record_sources(${A_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Core ${A_LIBS})
  _lm_set_rpath(${name})
  if(A_OUTPUT_DIRECTORY)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${A_OUTPUT_DIRECTORY})
  endif()
  if(A_INSTALL)
    install(TARGETS ${name} RUNTIME DESTINATION ${LM_INSTALL_DIR})
  endif()
endfunction()

function(lm_add_desktop_entry program)
  _lm_parse(lm_add_desktop_entry "" "TEMPLATE;ICON;ICON_NAME" "" "TEMPLATE;ICON;ICON_NAME" ${ARGN})
  get_filename_component(_template ${A_TEMPLATE} ABSOLUTE)
  get_filename_component(_icon ${A_ICON} ABSOLUTE)
  # The build's entry starts the program of this build.
  set(LM_DESKTOP_EXEC $<TARGET_FILE:${program}>)
  set(LM_DESKTOP_ICON ${_icon})
  configure_file(${_template} ${CMAKE_CURRENT_BINARY_DIR}/${program}.desktop.build @ONLY)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/share/applications/${program}.desktop
       INPUT ${CMAKE_CURRENT_BINARY_DIR}/${program}.desktop.build)
  # The installed one starts the link in <prefix>/bin, written at install
  # time, when the prefix is known (cmake --install --prefix).
  get_filename_component(_ext ${_icon} LAST_EXT)
  if(_ext STREQUAL ".svg")
    set(_icon_dir share/icons/hicolor/scalable/apps)
  else()
    set(_icon_dir share/icons/hicolor/128x128/apps)
  endif()
  install(FILES ${_icon} DESTINATION ${_icon_dir} RENAME ${A_ICON_NAME}${_ext})
  set(_entry ${CMAKE_CURRENT_BINARY_DIR}/${program}.desktop.install)
  set(_code [=[
    set(_link "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/@program@")
    message(STATUS "Installing: ${_link}")
    file(MAKE_DIRECTORY "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin")
    file(CREATE_LINK "../@LM_INSTALL_DIR@/@program@" "${_link}" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${CMAKE_INSTALL_PREFIX}/bin/@program@")
    set(LM_DESKTOP_EXEC "${CMAKE_INSTALL_PREFIX}/bin/@program@")
    set(LM_DESKTOP_ICON "@A_ICON_NAME@")
    configure_file("@_template@" "@_entry@" @ONLY)
  ]=])
  string(CONFIGURE "${_code}" _code @ONLY)
  install(CODE "${_code}")
  install(FILES ${_entry} DESTINATION share/applications RENAME ${program}.desktop)
endfunction()

function(lm_add_test file)
  _lm_parse(lm_add_test "" "LABEL;TIMEOUT" "SOURCES;LIBS;DEPENDS;DEFINES;INCLUDES" "" ${ARGN})
  if(NOT file MATCHES "^tst_(.+)$")
    message(FATAL_ERROR "lm_add_test: the first argument names the test file tst_<topic>, not ${file}")
  endif()
  set(_topic ${CMAKE_MATCH_1})
  if(NOT A_SOURCES)
    set(A_SOURCES ${file}.cpp)
  endif()
  if(NOT A_LABEL)
    get_filename_component(A_LABEL ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  set(name ${A_LABEL}_${_topic})
  _lm_record_sources(${A_SOURCES})
  _lm_test_folder_defines(_folder_defines)
  set(_defines ${_folder_defines} ${A_DEFINES})
  set(_inc "")
  if(A_INCLUDES)
    _lm_includes(_inc ${A_INCLUDES})
  endif()

  # A test file that ends with QtTest's QTEST_*MAIN joins its folder's
  # program (compiled, moc'ed and linked once for the folder); one that
  # writes its own main() is a program of its own.
  set(_grouped FALSE)
  set(_qtest_main FALSE)
  foreach(_s IN LISTS A_SOURCES)
    if(_s MATCHES "\\.cpp$")
      get_filename_component(_abs ${_s} ABSOLUTE)
      file(STRINGS ${_abs} _main REGEX "^[ \t]*QTEST_(GUILESS_|APPLESS_)?MAIN[ \t]*\\(")
      if(_main)
        set(_qtest_main TRUE)
        # The folder's program finds the class by its file's name; a file
        # built twice with other definitions makes programs of its own.
        get_filename_component(_n ${_s} NAME)
        if(_n STREQUAL "${file}.cpp")
          set(_grouped TRUE)
        endif()
      endif()
    endif()
  endforeach()

  if(_grouped)
    get_filename_component(_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(_program ${_folder}_tests)
    get_property(_members DIRECTORY PROPERTY LM_TEST_GROUP_SOURCES)
    if(NOT _members AND NOT TARGET ${_program})
      # (A deferred call reads its arguments when it runs: put the values in.)
      cmake_language(EVAL CODE "cmake_language(DEFER CALL _lm_add_test_group [[${_program}]] [[${_folder}]])")
    endif()
    foreach(_s IN LISTS A_SOURCES)
      get_filename_component(_abs ${_s} ABSOLUTE)
      if(_s MATCHES "\\.cpp$")
        # Each file keeps its own definitions; the folder's are the program's.
        if(A_DEFINES)
          set_property(SOURCE ${_abs} APPEND PROPERTY COMPILE_DEFINITIONS ${A_DEFINES})
        endif()
      endif()
      set_property(DIRECTORY APPEND PROPERTY LM_TEST_GROUP_SOURCES ${_abs})
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY LM_TEST_GROUP_LIBS ${A_LIBS})
    set_property(DIRECTORY APPEND PROPERTY LM_TEST_GROUP_INCLUDES ${_inc})
    set_property(DIRECTORY APPEND PROPERTY LM_TEST_GROUP_DEPENDS ${A_DEPENDS})
    set(_command $<TARGET_FILE:${_program}> ${_topic})
    set_property(GLOBAL PROPERTY LM_TEST_GROUPED_${name} TRUE)
  else()
    add_executable(${name} ${A_SOURCES})
    _lm_setup_test_target(${name})
    if(_qtest_main)
      # Its QTEST_*MAIN registered the class: the one class the program runs.
      target_sources(${name} PRIVATE ${LM_CMAKE_DIR}/testgroup/LmTestGroupMain.cpp)
      target_compile_definitions(${name} PRIVATE LM_TEST_SINGLE="${name}" LM_TEST_GROUP="${A_LABEL}")
    endif()
    target_link_libraries(${name} PRIVATE Qt5::Core Qt5::Test ${A_LIBS})
    target_compile_definitions(${name} PRIVATE ${_defines})
    if(_inc)
      target_include_directories(${name} PRIVATE ${_inc})
    endif()
    if(A_DEPENDS)
      add_dependencies(${name} ${A_DEPENDS})
    endif()
    set(_command $<TARGET_FILE:${name}>)
    set_property(GLOBAL APPEND PROPERTY LM_TEST_PROGRAMS ${name})
  endif()
  set_property(GLOBAL PROPERTY LM_TEST_COMMAND_${name} ${_command})
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/cmake/lm-run-test.sh ${_command})
  set_tests_properties(${name} PROPERTIES LABELS ${A_LABEL} TIMEOUT ${A_TIMEOUT})
  _lm_test_cost(_cost ${name})
  if(_cost)
    set_tests_properties(${name} PROPERTIES COST ${_cost})
  endif()
  # QtTest ends a single test function after five minutes of its own; a test
  # given longer lets its functions have that time too.
  if(A_TIMEOUT GREATER 300)
    math(EXPR _ms "${A_TIMEOUT} * 1000")
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT QTEST_FUNCTION_TIMEOUT=${_ms})
  endif()
  foreach(_s IN LISTS A_SOURCES)
    get_filename_component(_abs ${_s} ABSOLUTE)
    set_property(GLOBAL APPEND PROPERTY LM_TEST_SOURCES ${_abs})
  endforeach()
endfunction()

# The seconds test <name> usually takes, from tests/costs.txt (empty when
# not listed). A fresh build folder has no times of its own, and CTest
# would start its tests in the order they are defined: a long one started
# last keeps the whole run waiting. With a cost it starts first.
function(_lm_test_cost out name)
  get_property(_loaded GLOBAL PROPERTY LM_TEST_COSTS_LOADED)
  if(NOT _loaded)
    set(_file ${CMAKE_SOURCE_DIR}/tests/costs.txt)
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_file})
    file(STRINGS ${_file} _lines REGEX "^[A-Za-z]")
    foreach(_line IN LISTS _lines)
      if(_line MATCHES "^([A-Za-z0-9_]+)[ \t]+([0-9]+)$")
        set_property(GLOBAL PROPERTY LM_TEST_COST_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
      else()
        message(FATAL_ERROR "tests/costs.txt: not <test> <seconds>: ${_line}")
      endif()
    endforeach()
    set_property(GLOBAL PROPERTY LM_TEST_COSTS_LOADED TRUE)
  endif()
  get_property(_cost GLOBAL PROPERTY LM_TEST_COST_${name})
  set(${out} "${_cost}" PARENT_SCOPE)
endfunction()

# The command that runs test <name> of lm_add_test (a program and, for a
# folder's program, the test's topic), for tests that run it another way.
function(lm_test_command out name)
  get_property(_command GLOBAL PROPERTY LM_TEST_COMMAND_${name})
  if(NOT _command)
    message(FATAL_ERROR "lm_test_command: ${name} is no test of lm_add_test")
  endif()
  set(${out} ${_command} PARENT_SCOPE)
endfunction()

# The definitions every test of the calling folder compiles with: the
# folder relative to the source (and build) folder, for LmTestPaths; the
# same in every build folder.
function(_lm_test_folder_defines out)
  file(RELATIVE_PATH _folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(${out} LM_TEST_FOLDER="${_folder}" PARENT_SCOPE)
endfunction()

# Settings of every test program.
function(_lm_setup_test_target t)
  _lm_setup_target(${t} lm_pch_test)
  # Test classes keep their helpers in anonymous namespaces under the same
  # names: one file each.
  set_target_properties(${t} PROPERTIES UNITY_BUILD OFF)
  target_sources(${t} PRIVATE ${LM_CMAKE_DIR}/testgroup/LmTestFolder.cpp)
  # (One line of code: quicker without the precompiled header.)
  set_property(SOURCE ${LM_CMAKE_DIR}/testgroup/LmTestFolder.cpp TARGET_DIRECTORY ${t}
               PROPERTY SKIP_PRECOMPILE_HEADERS ON)
  target_link_libraries(${t} PRIVATE lm_test_paths)
  # Test programs of an optimised build carry no debug information of their
  # own: a quarter less compile time for the largest share of the tree, and
  # QtTest names the failing line itself. (A debug build keeps it for the
  # sanitizers' reports; the precompiled header made with -g serves both.)
  target_compile_options(${t} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-g0>)
  set_target_properties(${t} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${LM_BIN_DIR}/tests
    BUILD_RPATH "${LM_BIN_DIR};\$ORIGIN/..")
endfunction()

# Called once at the end of a tests folder: its program of every grouped
# test class, with the libraries and dependencies all of them asked for.
function(_lm_add_test_group program folder)
  get_property(_sources DIRECTORY PROPERTY LM_TEST_GROUP_SOURCES)
  get_property(_libs DIRECTORY PROPERTY LM_TEST_GROUP_LIBS)
  get_property(_depends DIRECTORY PROPERTY LM_TEST_GROUP_DEPENDS)
  get_property(_inc DIRECTORY PROPERTY LM_TEST_GROUP_INCLUDES)
  list(REMOVE_DUPLICATES _sources)
  list(REMOVE_DUPLICATES _libs)
  add_executable(${program} ${LM_CMAKE_DIR}/testgroup/LmTestGroupMain.cpp ${_sources})
  set_property(GLOBAL APPEND PROPERTY LM_TEST_PROGRAMS ${program})
  _lm_setup_test_target(${program})
  # The folder's definitions and every test's include folders are the
  # program's, so Qt's moc output of the listed headers compiles too.
  _lm_test_folder_defines(_defines)
  target_compile_definitions(${program} PRIVATE LM_TEST_GROUP="${folder}" ${_defines})
  if(_inc)
    list(REMOVE_DUPLICATES _inc)
    target_include_directories(${program} PRIVATE ${_inc})
  endif()
  target_link_libraries(${program} PRIVATE Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Test ${_libs})
  if(_depends)
    list(REMOVE_DUPLICATES _depends)
    add_dependencies(${program} ${_depends})
  endif()
endfunction()

function(lm_add_xvfb_test name)
  lm_test_command(_command ${name})
  get_test_property(${name} LABELS _label)
  add_test(NAME ${name}_xvfb
    COMMAND xvfb-run -a -s "-screen 0 1920x1080x24" env LM_TEST_PLATFORM=xcb
            ${CMAKE_SOURCE_DIR}/cmake/lm-run-test.sh ${_command})
  set_tests_properties(${name}_xvfb PROPERTIES LABELS ${_label} TIMEOUT 300)
  _lm_test_cost(_cost ${name}_xvfb)
  if(_cost)
    set_tests_properties(${name}_xvfb PROPERTIES COST ${_cost})
  endif()
  if(LM_SANITIZE)
    # libxkbcommon-x11, loaded by Qt's xcb plug-in, hands strndup keymap
    # names that end at the length given; strict string checks read past it.
    # The plug-in's D-Bus thread leaves a buffer of libdbus (tools/lsan.supp)
    # whose allocation the fast unwinder cannot follow back into libdbus:
    # these tests record whole allocation stacks (a few seconds each).
    set_tests_properties(${name}_xvfb PROPERTIES ENVIRONMENT
      "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=0:detect_stack_use_after_return=0;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/lsan.supp:print_suppressions=0:fast_unwind_on_malloc=0")
  endif()
endfunction()

function(lm_check_tests_registered folder)
  file(GLOB_RECURSE _all CONFIGURE_DEPENDS ${folder}/tst_*.cpp)
  get_property(_registered GLOBAL PROPERTY LM_TEST_SOURCES)
  set(_missing "")
  foreach(_f IN LISTS _all)
    if(NOT _f IN_LIST _registered)
      list(APPEND _missing ${_f})
    endif()
  endforeach()
  if(_missing)
    message(FATAL_ERROR "These test files belong to no test (lm_add_test): ${_missing}")
  endif()
endfunction()

# A .cpp file that no target names is code that silently stopped being
# built (or never was).
function(lm_check_sources_listed)
  get_property(_listed GLOBAL PROPERTY LM_LISTED_SOURCES)
  set(_missing "")
  foreach(_folder IN LISTS ARGN)
    get_filename_component(_folder ${_folder} ABSOLUTE)
    file(GLOB_RECURSE _all CONFIGURE_DEPENDS ${_folder}/*.cpp)
    foreach(_f IN LISTS _all)
      if(NOT _f IN_LIST _listed)
        list(APPEND _missing ${_f})
      endif()
    endforeach()
  endforeach()
  if(_missing)
    list(JOIN _missing "\n  " _text)
    message(FATAL_ERROR "These source files belong to no target:\n  ${_text}")
  endif()
endfunction()

function(lm_add_bench name)
  _lm_parse(lm_add_bench "" "" "SOURCES;LIBS;DEPENDS" "SOURCES" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  _lm_setup_target(${name})
  _lm_record_sources(${A_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Core ${A_LIBS})
  # The benchmarks' shared helpers (LmBenchHeadless.h).
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
  if(A_DEPENDS)
    add_dependencies(${name} ${A_DEPENDS})
  endif()
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${LM_BIN_DIR}/bench
    BUILD_RPATH "${LM_BIN_DIR};\$ORIGIN/..")
endfunction()
