# lm_add_subject_pack(<Pack> POSITION <n> TITLE <text> TITLE_CONTEXT <context>
#                     TITLE_CN <translation> TITLE_EN <translation>
#                     FOLDER <resource folder>
#                     GENERATION A|B [GRID] [CHEMISTRY]
#                     [MANIFEST_NAME <name>] [DESCRIPTION <text>]
#                     [PICTURE_FOLDER <folder>] [DATA <file> ...]
#                     PICTURES <stem> ...)
#   One subject pack from its description (the calling folder's
#   CMakeLists.txt) and its data: the four panel files of the calling folder
#   and the pictures that lm_subject_pictures draws for <Pack> (each stem
#   gives "<stem>.svg" and "icon_<stem>.svg"). Makes the
#   plug-in <Pack> (wplugins/<Pack>.so) with <Pack>Impl (and, generation B,
#   <Pack>Widget), IID "<Pack>_VANTREL", its manifest and ":/trans/<Pack>_CN".
#   FOLDER is the resource folder without ":/" and the closing "/"; the
#   pictures land in "<FOLDER>/<PICTURE_FOLDER>/" (default "imgs"). DATA names
#   files outside the tree the pictures are drawn from (npm data, fonts).
function(lm_add_subject_pack pack)
  _lm_parse(lm_add_subject_pack "GRID;CHEMISTRY"
    "POSITION;TITLE;TITLE_CONTEXT;TITLE_CN;TITLE_EN;FOLDER;GENERATION;MANIFEST_NAME;DESCRIPTION;PICTURE_FOLDER"
    "PICTURES;DATA"
    "POSITION;TITLE;TITLE_CONTEXT;TITLE_CN;TITLE_EN;FOLDER;GENERATION;PICTURES" ${ARGN})
  set(_bin ${CMAKE_CURRENT_BINARY_DIR})
  set(PACK ${pack})
  string(TOUPPER "${pack}IMPL_H" PACK_GUARD)
  set(PACK_POSITION ${A_POSITION})
  set(PACK_TITLE ${A_TITLE})
  set(PACK_TITLE_CONTEXT ${A_TITLE_CONTEXT})
  set(PACK_FOLDER ${A_FOLDER})
  set(PACK_LAYOUT FlowLayoutType)
  if(A_GRID)
    set(PACK_LAYOUT GridLayoutType)
  endif()
  set(PACK_CHEMISTRY false)
  if(A_CHEMISTRY)
    set(PACK_CHEMISTRY true)
  endif()
  if(A_GENERATION STREQUAL "A")
    set(PACK_GENERATION_A true)
    set(PACK_WIDGET "")
    set(PACK_FACTORY "")
    set(PACK_EXTRA_BASE ", public ctkEventHandler")
    set(PACK_EXTRA_INTERFACE " ctkEventHandler")
    set(PACK_HANDLER "\n    // Never registered for a topic: it hears nothing.\n    void handleEvent(const ctkEvent&) override {}\n")
  elseif(A_GENERATION STREQUAL "B")
    set(PACK_GENERATION_A false)
    set(PACK_WIDGET "// The pack's classroom panel, complete when constructed.
class ${pack}Widget : public LmBaseSubLib
{
    Q_OBJECT
public:
    explicit ${pack}Widget(QWidget* parent)
        : LmBaseSubLib(QStringLiteral(\":/${A_FOLDER}/button_config.json\"), parent)
    {
        LmSubjectPack::buildClassroomPanel(this, QStringLiteral(\":/${A_FOLDER}/\"));
    }
};
")
    set(PACK_FACTORY ", [](QWidget* parent) { return new ${pack}Widget(parent); }")
    set(PACK_EXTRA_BASE "")
    set(PACK_EXTRA_INTERFACE "")
    set(PACK_HANDLER "")
  else()
    message(FATAL_ERROR "lm_add_subject_pack(${pack}): GENERATION is A or B")
  endif()
  set(_header ${_bin}/${pack}Impl.h)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/LmSubjectPackImpl.h.in ${_header} @ONLY)

  # The translations of the title, each catalogue's only entry.
  set(_all_ts "")
  foreach(_lang CN EN)
    set(_ts ${_bin}/${pack}_${_lang}.ts)
    if(_lang STREQUAL "CN")
      set(_locale zh_CN)
    else()
      set(_locale en_US)
    endif()
    file(WRITE ${_ts}.in "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
      "<TS version=\"2.1\" language=\"${_locale}\">\n<context>\n    <name>${A_TITLE_CONTEXT}</name>\n"
      "    <message>\n        <source>${A_TITLE}</source>\n"
      "        <translation>${A_TITLE_${_lang}}</translation>\n    </message>\n</context>\n</TS>\n")
    configure_file(${_ts}.in ${_ts} COPYONLY)
    list(APPEND _all_ts ${_ts})
  endforeach()

  set(_options "")
  if(A_MANIFEST_NAME)
    list(APPEND _options SYMBOLIC_NAME "${A_MANIFEST_NAME}.Vantrel" NAME ${A_MANIFEST_NAME})
  endif()
  if(A_DESCRIPTION)
    list(APPEND _options DESCRIPTION "${A_DESCRIPTION}")
  endif()
  lm_add_plugin(${pack}
    SOURCES ${_header}
    ACTIVATOR ${pack}Impl
    IID "${pack}_VANTREL"
    ${_options}
    LIBS LmSubjectPackBase
    TRANSLATION_PREFIX "trans/${pack}_" TRANSLATIONS ${_all_ts})
  target_include_directories(${pack}_objects PUBLIC ${_bin})

  # The pictures, drawn now; the panel files, as written.
  set(_pics ${_bin}/pictures)
  file(GLOB _data CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.tsv)
  if(NOT A_PICTURE_FOLDER)
    set(A_PICTURE_FOLDER imgs)
  endif()
  set(_outputs "")
  set(_files "")
  foreach(_f button_config.json button_config_prepare.json Qss.qss Qss_prepare.qss)
    list(APPEND _files ${_f} ${CMAKE_CURRENT_SOURCE_DIR}/${_f})
  endforeach()
  foreach(_stem IN LISTS A_PICTURES)
    foreach(_name ${_stem}.svg icon_${_stem}.svg)
      list(APPEND _outputs ${_pics}/${_name})
      list(APPEND _files ${A_PICTURE_FOLDER}/${_name} ${_pics}/${_name})
    endforeach()
  endforeach()
  add_custom_command(OUTPUT ${_outputs}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 LM_NPM_DIR=${LM_NPM_DIR}
            $<TARGET_FILE:lm_subject_pictures> ${pack} ${_pics} ${CMAKE_CURRENT_SOURCE_DIR}
    DEPENDS lm_subject_pictures ${_data} ${A_DATA} VERBATIM)
  lm_add_resources(${pack}_objects ${pack}_data PREFIX /${A_FOLDER} FILES ${_files})
endfunction()
