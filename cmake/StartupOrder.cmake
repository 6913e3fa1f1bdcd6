# The app's functions that run from its start to the home screen's first frame, placed side by
# side in the program so that the start touches few of its pages. scripts/startup-order writes
# the list; a name the program no longer has is passed over.
set(ILANYI_STARTUP_ORDER ${PROJECT_SOURCE_DIR}/cmake/startup-order.txt)
if(ILANYI_LLD)
    target_compile_options(ilanyi_options INTERFACE -ffunction-sections)
endif()

# ilanyi_order_for_startup(TARGET) — links the executable TARGET in start-up order.
function(ilanyi_order_for_startup target)
    if(ILANYI_LLD AND EXISTS ${ILANYI_STARTUP_ORDER})
        target_link_options(${target} PRIVATE -Wl,--symbol-ordering-file=${ILANYI_STARTUP_ORDER}
            -Wl,--no-warn-symbol-ordering)
        set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ILANYI_STARTUP_ORDER})
    endif()
endfunction()
