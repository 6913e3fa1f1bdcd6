# Rules of the layout that the build holds by linking.

# ilanyi_links_without(TARGET FORBIDDEN...) — fails the configuration when TARGET links one of
# the FORBIDDEN targets, directly or through any library it links. Call it once every target is
# made (cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL ...)).
function(ilanyi_links_without target)
    set(todo ${target})
    set(seen "")
    while(todo)
        list(POP_FRONT todo current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(links ${current} LINK_LIBRARIES)
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        foreach(link IN LISTS links interface)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" link "${link}")
            if(link IN_LIST ARGN)
                message(FATAL_ERROR "${target} must not link ${link}; it does through ${current}")
            endif()
            list(APPEND todo ${link})
        endforeach()
    endwhile()
endfunction()
