# Installing and packaging: the manual pages, the example, the desktop entry,
# the parameter file type, the AppStream metadata and the icon exported from
# the interface's resource, and three Debian packages from CPack:
#   kestrune        the model alone (no Qt), for servers and scripts;
#   kestrune-study  the site studies on the model's arithmetic (no Qt);
#   quorvale        the interface, its help viewer and help files.
# tools/package.sh builds them.

set(KESTRUNE_PACKAGE_DIR ${CMAKE_BINARY_DIR}/packaging)
# The packages are maintained by the project, not by a person; a packager
# who rebuilds them under another address sets this.
set(KESTRUNE_MAINTAINER "QuorVale developers <developers@quorvale.example.org>"
    CACHE STRING "The Maintainer field of the Debian packages")
set(KESTRUNE_DEB_RELEASE 1)
set(KESTRUNE_DEB_VERSION ${PROJECT_VERSION}-${KESTRUNE_DEB_RELEASE})
# The date in the manual pages and the changelog: the build's, or the one
# SOURCE_DATE_EPOCH names, so that a package can be built again byte for byte.
string(TIMESTAMP KESTRUNE_MAN_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP KESTRUNE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)

# ---- files compressed as Debian wants them (gzip -9n: no name, no time)
find_program(GZIP_PROGRAM gzip REQUIRED)
function(kestrune_gzip source output)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${GZIP_PROGRAM} -9nc ${source} > ${output}
                     DEPENDS ${source}
                     COMMENT "Compressing ${output}")
endfunction()

# ---- the model's package
configure_file(${PROJECT_SOURCE_DIR}/packaging/kestrune.1 ${KESTRUNE_PACKAGE_DIR}/kestrune.1 @ONLY)
set(KESTRUNE_PACKAGE_FILES ${KESTRUNE_PACKAGE_DIR}/kestrune.1.gz)
kestrune_gzip(${KESTRUNE_PACKAGE_DIR}/kestrune.1 ${KESTRUNE_PACKAGE_DIR}/kestrune.1.gz)
install(FILES ${KESTRUNE_PACKAGE_DIR}/kestrune.1.gz DESTINATION share/man/man1 COMPONENT kestrune)
install(FILES ${PROJECT_SOURCE_DIR}/examples/EXAMPLE.PAR
              ${PROJECT_SOURCE_DIR}/examples/EXAMPLE.wells.csv
              ${PROJECT_SOURCE_DIR}/examples/EXAMPLE.ranges.csv
        DESTINATION share/doc/kestrune/examples COMPONENT kestrune)

# ---- the study program's package
if(TARGET kestrune-study)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/kestrune-study.1
                 ${KESTRUNE_PACKAGE_DIR}/kestrune-study.1 @ONLY)
  kestrune_gzip(${KESTRUNE_PACKAGE_DIR}/kestrune-study.1 ${KESTRUNE_PACKAGE_DIR}/kestrune-study.1.gz)
  list(APPEND KESTRUNE_PACKAGE_FILES ${KESTRUNE_PACKAGE_DIR}/kestrune-study.1.gz)
  install(FILES ${KESTRUNE_PACKAGE_DIR}/kestrune-study.1.gz DESTINATION share/man/man1 COMPONENT study)
endif()

# The copyright file and the changelog each package carries in its doc folder;
# the study program's component is the package kestrune-study.
foreach(component kestrune study quorvale)
  set(package ${component})
  if(component STREQUAL study)
    set(package kestrune-study)
  endif()
  set(PACKAGE ${package})
  set(DEB_VERSION ${KESTRUNE_DEB_VERSION})
  set(MAINTAINER ${KESTRUNE_MAINTAINER})
  set(CHANGELOG_DATE ${KESTRUNE_CHANGELOG_DATE})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.Debian.in
                 ${KESTRUNE_PACKAGE_DIR}/${package}/changelog.Debian @ONLY)
  kestrune_gzip(${KESTRUNE_PACKAGE_DIR}/${package}/changelog.Debian
                ${KESTRUNE_PACKAGE_DIR}/${package}/changelog.Debian.gz)
  list(APPEND KESTRUNE_PACKAGE_FILES ${KESTRUNE_PACKAGE_DIR}/${package}/changelog.Debian.gz)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright
                ${KESTRUNE_PACKAGE_DIR}/${package}/changelog.Debian.gz
          DESTINATION share/doc/${package} COMPONENT ${component})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/${package}.lintian-overrides
          DESTINATION share/lintian/overrides RENAME ${package} COMPONENT ${component})
endforeach()

# ---- the interface's package
if(TARGET qvcore)
  foreach(page quorvale quorvale-viewer)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/${page}.1 ${KESTRUNE_PACKAGE_DIR}/${page}.1 @ONLY)
    kestrune_gzip(${KESTRUNE_PACKAGE_DIR}/${page}.1 ${KESTRUNE_PACKAGE_DIR}/${page}.1.gz)
    list(APPEND KESTRUNE_PACKAGE_FILES ${KESTRUNE_PACKAGE_DIR}/${page}.1.gz)
    install(FILES ${KESTRUNE_PACKAGE_DIR}/${page}.1.gz DESTINATION share/man/man1 COMPONENT quorvale)
  endforeach()

  configure_file(${PROJECT_SOURCE_DIR}/packaging/io.github.quorvale.QuorVale.metainfo.xml
                 ${KESTRUNE_PACKAGE_DIR}/io.github.quorvale.QuorVale.metainfo.xml @ONLY)
  install(FILES ${KESTRUNE_PACKAGE_DIR}/io.github.quorvale.QuorVale.metainfo.xml
          DESTINATION share/metainfo COMPONENT quorvale)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/quorvale.desktop
          DESTINATION share/applications COMPONENT quorvale)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/quorvale.xml
          DESTINATION share/mime/packages COMPONENT quorvale)

  # The icon in the desktop's sizes, drawn from the "QVIcon" resource by the
  # layer itself (nearest neighbour from its 32 x 32 picture).
  add_executable(qv_export_icons ${PROJECT_SOURCE_DIR}/packaging/export_icons.cpp)
  target_link_libraries(qv_export_icons PRIVATE qvcore)
  set_target_properties(qv_export_icons PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${KESTRUNE_PACKAGE_DIR})
  set(QV_ICON_DIR ${KESTRUNE_PACKAGE_DIR}/icons)
  set(QV_ICONS)
  foreach(size 16 32 48 64 128 256)
    list(APPEND QV_ICONS ${QV_ICON_DIR}/${size}x${size}/apps/quorvale.png)
  endforeach()
  add_custom_command(OUTPUT ${QV_ICONS}
                     COMMAND qv_export_icons ${QV_ICON_DIR}
                     DEPENDS qv_export_icons
                     COMMENT "Exporting the QuorVale icon")
  list(APPEND KESTRUNE_PACKAGE_FILES ${QV_ICONS})
  install(DIRECTORY ${QV_ICON_DIR}/ DESTINATION share/icons/hicolor COMPONENT quorvale)
endif()
add_custom_target(kestrune-package-files ALL DEPENDS ${KESTRUNE_PACKAGE_FILES})

# ---- CPack: one Debian package per component
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrune)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${KESTRUNE_MAINTAINER})
set(CPACK_PACKAGE_VENDOR "The Kestrune and QuorVale authors")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL kestrune)
if(TARGET kestrune-study)
  list(APPEND CPACK_COMPONENTS_ALL study)
endif()
if(TARGET qvcore)
  list(APPEND CPACK_COMPONENTS_ALL quorvale)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${KESTRUNE_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KESTRUNE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)

set(CPACK_DEBIAN_KESTRUNE_PACKAGE_NAME kestrune)
set(CPACK_DEBIAN_KESTRUNE_PACKAGE_SECTION science)
set(CPACK_COMPONENT_KESTRUNE_DESCRIPTION
    "steady-state Gaussian plume model of a contaminant in an aquifer
Kestrune evaluates a closed-form steady-state Gaussian plume model of a
contaminant that leaches from a contaminated area through the vadose zone
into an aquifer, where the groundwater carries it while it spreads and
decays. It reads a parameter file, checks the values and writes a result
data file for plotting and a text report.

This package holds the model alone, a console program for servers and
scripts; the desktop interface is in the package quorvale.")

set(CPACK_DEBIAN_STUDY_PACKAGE_NAME kestrune-study)
set(CPACK_DEBIAN_STUDY_PACKAGE_SECTION science)
set(CPACK_DEBIAN_STUDY_PACKAGE_DEPENDS "kestrune (= ${KESTRUNE_DEB_VERSION})")
set(CPACK_COMPONENT_STUDY_DESCRIPTION
    "site studies on the Kestrune plume model
kestrune-study fits the uncertain parameters of the Kestrune plume model to
the concentrations sampled at monitoring wells, ranks which parameter moves
the concentration at each well most, compares the model's closed form with
the exact solution of its equation, gives the probability that a well
exceeds a standard by Latin hypercube sampling, and the loading that keeps
it below. It computes with the model's own arithmetic.

This package holds the study program, a console program; the model is in
the package kestrune and the desktop interface in the package quorvale.")

set(CPACK_DEBIAN_QUORVALE_PACKAGE_NAME quorvale)
set(CPACK_DEBIAN_QUORVALE_PACKAGE_SECTION science)
# The graphs' default face "Helv" is drawn in Liberation Sans; Chinese,
# Japanese and Korean text falls back to WenQuanYi Micro Hei, the
# superscripts of the report style's powers of ten to DejaVu.
set(CPACK_DEBIAN_QUORVALE_PACKAGE_DEPENDS
    "kestrune (= ${KESTRUNE_DEB_VERSION}), fonts-liberation2, fonts-wqy-microhei, fonts-dejavu-core")
# The Model menu's studies start kestrune-study.
set(CPACK_DEBIAN_QUORVALE_PACKAGE_RECOMMENDS "kestrune-study (= ${KESTRUNE_DEB_VERSION})")
set(CPACK_COMPONENT_QUORVALE_DESCRIPTION
    "desktop interface of the Kestrune plume model
QuorVale is a multiple-document window in which you create, edit, validate,
open and save parameter files of the Kestrune plume model, start the model
on them, and show, print, copy and export graphs of its results: the
concentration along the flow, transects across it and concentration
contours. Graphs also export to SVG, PDF, PNG and CSV from scripts, without
a display.

This package holds the interface, its help viewer and help files.")

include(CPack)
