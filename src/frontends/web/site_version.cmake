# Writes the offline worker of the site (telmox-sw.js) from its template
# with the site's version and the list of files it precaches: every file of
# the site but the worker itself. The version is a hash of those files, so
# any change of the page, the program or its data makes a new one.
#   cmake -DSITE=DIR -DTEMPLATE=FILE -P site_version.cmake
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files telmox-sw.js)
list(SORT files)
set(hashes "")
set(list "'./'")
foreach(name ${files})
  if(NOT IS_DIRECTORY ${SITE}/${name})
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND hashes "${name} ${hash}\n")
    string(APPEND list ", '${name}'")
  endif()
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 TELMOX_SITE_VERSION)
set(TELMOX_SITE_FILES ${list})
configure_file(${TEMPLATE} ${SITE}/telmox-sw.js @ONLY)
