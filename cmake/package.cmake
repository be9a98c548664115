# SPDX-License-Identifier: MIT
# The Debian package (cpack -G DEB in a build tree; make package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME telmox)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Telmox 2.0 developers")
set(CPACK_PACKAGE_CONTACT "Telmox 2.0 developers <maintainers@telmox.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "schematic editor of the DOS era on an emulated PC")
# The extended description, as the control file carries it: lines of at
# most 80 columns, each indented by the generator.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Telmox brings back an interactive schematic editor first written for DOS
PCs, on an emulated PC of its own. It draws with the mouse and the keyboard
as the original did, on its 640 by 200 screen shown at the monitor's shape,
and reads and writes the original's files byte for byte.
.
The package holds the editor in a window (telmox), the same editor headless
for scripted sessions and tests (telmox-replay), and an export tool that
draws schematics as PNG, SVG and PDF and writes the record books as CSV
(telmox-export), which is also the file managers' thumbnailer.")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://telmox.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR OFF)
include(CPack)
