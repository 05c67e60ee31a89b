# FindQScintillaQt6
# -----------------
#
# Finds QScintilla 2 built for Qt 6. QScintilla ships no CMake package of its
# own, and distributions put it beside Qt's headers and libraries, so Qt's own
# install layout is searched first.
#
# Imported target:
#   QScintilla::QScintilla
#
# Result variables:
#   QScintillaQt6_FOUND, QScintillaQt6_VERSION,
#   QScintillaQt6_INCLUDE_DIR, QScintillaQt6_LIBRARY
#
# Needs Qt6::Widgets, so call find_package(Qt6 COMPONENTS Widgets) first.

set(_qsci_include_hints "")
set(_qsci_library_hints "")
if(QT6_INSTALL_PREFIX)
  if(QT6_INSTALL_HEADERS)
    list(APPEND _qsci_include_hints "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS}")
  endif()
  if(QT6_INSTALL_LIBS)
    list(APPEND _qsci_library_hints "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBS}")
  endif()
  list(APPEND _qsci_include_hints "${QT6_INSTALL_PREFIX}/include")
  list(APPEND _qsci_library_hints "${QT6_INSTALL_PREFIX}/lib")
endif()
if(TARGET Qt6::Core)
  # Qt's include directories, e.g. .../include/x86_64-linux-gnu/qt6 on Debian.
  get_target_property(_qsci_qt_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  if(_qsci_qt_includes)
    list(APPEND _qsci_include_hints ${_qsci_qt_includes})
  endif()
endif()

find_path(QScintillaQt6_INCLUDE_DIR
  NAMES Qsci/qsciscintilla.h
  HINTS ${_qsci_include_hints}
  PATH_SUFFIXES qt6 qt)

find_library(QScintillaQt6_LIBRARY
  NAMES qscintilla2_qt6 qscintilla2-qt6 qscintilla2_qt6d
  HINTS ${_qsci_library_hints})

if(QScintillaQt6_INCLUDE_DIR AND EXISTS "${QScintillaQt6_INCLUDE_DIR}/Qsci/qsciglobal.h")
  file(STRINGS "${QScintillaQt6_INCLUDE_DIR}/Qsci/qsciglobal.h" _qsci_version_line
    REGEX "^#define[ \t]+QSCINTILLA_VERSION_STR[ \t]+\"[^\"]*\"")
  string(REGEX REPLACE ".*\"([^\"]*)\".*" "\\1" QScintillaQt6_VERSION "${_qsci_version_line}")
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(QScintillaQt6
  REQUIRED_VARS QScintillaQt6_LIBRARY QScintillaQt6_INCLUDE_DIR
  VERSION_VAR QScintillaQt6_VERSION)

if(QScintillaQt6_FOUND AND NOT TARGET QScintilla::QScintilla)
  add_library(QScintilla::QScintilla UNKNOWN IMPORTED)
  set_target_properties(QScintilla::QScintilla PROPERTIES
    IMPORTED_LOCATION "${QScintillaQt6_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${QScintillaQt6_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES Qt6::Widgets)
  if(WIN32)
    # The headers import their symbols only when told the library is a DLL.
    set_property(TARGET QScintilla::QScintilla APPEND PROPERTY
      INTERFACE_COMPILE_DEFINITIONS QSCINTILLA_DLL)
  endif()
endif()

mark_as_advanced(QScintillaQt6_INCLUDE_DIR QScintillaQt6_LIBRARY)
unset(_qsci_include_hints)
unset(_qsci_library_hints)
unset(_qsci_qt_includes)
unset(_qsci_version_line)
