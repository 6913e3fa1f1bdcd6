# The installed layout (cmake --install): the program in bin, its modules and resources in
# folders of their own, which the program finds from its own folder, so that the prefix can be
# chosen at install time.
include(GNUInstallDirs)
set(ILANYI_INSTALL_MODULEDIR ${CMAKE_INSTALL_LIBDIR}/ilanyi)
set(ILANYI_INSTALL_RESOURCEDIR ${CMAKE_INSTALL_DATADIR}/ilanyi/resources)
file(RELATIVE_PATH ILANYI_INSTALLED_MODULES /${CMAKE_INSTALL_BINDIR} /${ILANYI_INSTALL_MODULEDIR})
file(RELATIVE_PATH ILANYI_INSTALLED_RESOURCES /${CMAKE_INSTALL_BINDIR}
    /${ILANYI_INSTALL_RESOURCEDIR})
