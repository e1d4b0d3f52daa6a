# The Debian package, made by CPack from the install rules (scripts/package).
#
# Libraries the programs link come from dpkg-shlibdeps. Everything Solvane finds at
# run time without linking it is listed by hand in SOLVANE_DEB_RUNTIME_DEPENDS, each
# with its reason; the clean-root test (tests/package) proves the list complete.
include_guard(GLOBAL)

set(SOLVANE_DEB_RUNTIME_DEPENDS
    # follow mode loads the US English acoustic model, language model and dictionary
    # from PocketSphinx's model folder
    "pocketsphinx-en-us"
    # libespeak-ng reads its phoneme tables at run time to spell out words missing
    # from the dictionary (names, numbers)
    "espeak-ng-data"
    # the prompter's rounded face, looked up by family name
    "fonts-quicksand"
    # a face for the interface and for characters Quicksand lacks; fontconfig alone
    # may pick any face or none in a minimal system
    "fonts-dejavu-core"
    # the icon engine and image-format plugins that draw the SVG tray and window icon
    # (Qt loads them as plugins; linking QtSvg alone would not require them)
    "libqt6svg6 (>= 6.4)"
    # the X11 platform plugin (qxcb) ships in libqt6gui6, pulled in through the
    # libraries we link
    )
set(SOLVANE_DEB_RECOMMENDS
    # the microphone: recorded through a PulseAudio-compatible sound server (libpulse)
    "pulseaudio | pipewire-pulse"
    # the tray icon (StatusNotifierItem) and the portals talk over the session bus
    "default-dbus-session-bus | dbus-session-bus"
    # global shortcuts on Wayland, opening links and composing e-mail through portals
    "xdg-desktop-portal"
    # opening links where no portal answers
    "xdg-utils"
    # Qt's own texts (file dialogs, standard buttons) in the user's language
    "qt6-translations-l10n"
    )

# Where the panel can be a layer surface, Qt runs natively on Wayland on the desktops
# that offer them, through the Wayland platform plugin; without it, through XWayland.
get_property(_solvane_layer_shell GLOBAL PROPERTY SOLVANE_LAYER_SHELL)
if(_solvane_layer_shell)
  list(APPEND SOLVANE_DEB_RECOMMENDS "qt6-wayland")
endif()

list(JOIN SOLVANE_DEB_RUNTIME_DEPENDS ", " _solvane_manual_depends)
list(JOIN SOLVANE_DEB_RECOMMENDS ", " _solvane_recommends)

# Debian 12 and 13 name their libraries differently, so a package is built on and for
# one release and says which in its version ("0.1.0~deb12"): apt never mistakes one
# release's package for the other's, and the plain version sorts above both. Off
# Debian (or on testing, which has no version number) there is no suffix.
if(NOT DEFINED SOLVANE_DEB_RELEASE)
  set(_solvane_release "")
  if(EXISTS /etc/os-release)
    file(STRINGS /etc/os-release _solvane_os REGEX "^(ID|VERSION_ID)=")
    if("ID=debian" IN_LIST _solvane_os)
      foreach(_line IN LISTS _solvane_os)
        if(_line MATCHES "^VERSION_ID=\"?([0-9]+)\"?$")
          set(_solvane_release "deb${CMAKE_MATCH_1}")
        endif()
      endforeach()
    endif()
  endif()
  set(SOLVANE_DEB_RELEASE "${_solvane_release}"
      CACHE STRING "The Debian release the package is for (deb12, deb13), or empty")
endif()
if(SOLVANE_DEB_RELEASE)
  set(SOLVANE_DEB_VERSION "${PROJECT_VERSION}~${SOLVANE_DEB_RELEASE}")
else()
  set(SOLVANE_DEB_VERSION "${PROJECT_VERSION}")
endif()

execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE _solvane_arch
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "solvane")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Solvane developers")
set(CPACK_PACKAGE_CONTACT "The Solvane developers <${SOLVANE_SUPPORT_ADDRESS}>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teleprompter that keeps your eyes near the camera")
# CPack puts the summary above this as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Solvane shows your script in a small floating panel at the top centre of the
screen, close to the webcam, and never takes the keyboard focus from the video
call or recorder beside it. The text moves at a steady speed, only while you
speak, or follows your words through speech recognition that runs on your
computer alone. It lives in the tray and answers global hot keys and
command-line remote control.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION "${SOLVANE_DEB_VERSION}")
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${_solvane_arch}")
set(CPACK_DEBIAN_PACKAGE_SECTION "video")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://solvane.app")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${_solvane_manual_depends}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${_solvane_recommends}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE "xz")
# Everything CPack makes stays in the build folder, wherever cpack is run from.
set(CPACK_PACKAGE_DIRECTORY "${CMAKE_BINARY_DIR}/package")
set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_BINARY_DIR}/package")
set(CPACK_SOURCE_GENERATOR "")
include(CPack)

# Debian wants a copyright file and a gzipped changelog in the package's doc folder;
# a package without a Debian revision is native, so the changelog is changelog.gz.
set(_solvane_docdir "${CMAKE_INSTALL_DATADIR}/doc/solvane")
# Dated with the release, not the build, so that two builds give the same package.
execute_process(COMMAND date -u -R -d "${SOLVANE_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE SOLVANE_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.Debian.in
               ${CMAKE_BINARY_DIR}/packaging/changelog.Debian @ONLY)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/packaging/changelog.Debian >
          ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.Debian VERBATIM)
add_custom_target(solvane_debian_changelog ALL
                  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright
              ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${_solvane_docdir})
