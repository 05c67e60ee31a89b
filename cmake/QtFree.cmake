# velmora_require_qt_free(<targets...>)
# velmora_require_qt_core_only(<targets...>)
#
# Stops the configuration when one of the targets links a Qt target (or, for
# the second, a Qt target other than Qt Core), directly or through what it
# links: the stylesheet core and the preview page builders are standard C++,
# so that they build and are tested without Qt; the document and the editing
# session need no widgets, so that they are tested without a window. Walks
# LINK_LIBRARIES and INTERFACE_LINK_LIBRARIES recursively; any link item named
# Qt* (Qt6::Core, Qt::Widgets, ...) is an error, also inside a generator
# expression. Call it once every target_link_libraries() has run. Imported
# targets not visible from the calling directory are judged by name only.
function(velmora_require_qt_free)
  _velmora_limit_qt("^$" ${ARGN})
endfunction()

function(velmora_require_qt_core_only)
  _velmora_limit_qt("^Qt6?::Core$" ${ARGN})
endfunction()

# Every Qt link item of the targets must match `allowed`.
function(_velmora_limit_qt allowed)
  foreach(root IN LISTS ARGN)
    if(NOT TARGET ${root})
      message(FATAL_ERROR "velmora_require_qt_free: no target ${root}")
    endif()
    # Targets still to walk, each with the way it was reached from the root.
    set(pending ${root})
    set(pending_paths ${root})
    set(seen ${root})
    while(pending)
      list(POP_FRONT pending target)
      list(POP_FRONT pending_paths path)
      foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
        get_target_property(items ${target} ${property})
        if(NOT items)
          continue()
        endif()
        foreach(item IN LISTS items)
          # Target names in the item, generator expressions taken apart.
          string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)?" names "${item}")
          foreach(name IN LISTS names)
            if(name MATCHES "^Qt" AND NOT name MATCHES "${allowed}")
              message(FATAL_ERROR "${root} must not link ${name}, but does (${path} -> ${name})")
            endif()
            if(TARGET ${name} AND NOT name IN_LIST seen)
              list(APPEND seen ${name})
              list(APPEND pending ${name})
              list(APPEND pending_paths "${path} -> ${name}")
            endif()
          endforeach()
        endforeach()
      endforeach()
    endwhile()
  endforeach()
endfunction()
