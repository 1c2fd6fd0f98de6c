# Run by cpack once the packages are made: writes SHA256SUMS beside them (in
# CPACK_PACKAGE_DIRECTORY, where cpack then puts them), with their bare names,
# as `sha256sum -c` reads it.
set(sums)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name ${package} NAME)
  file(SHA256 ${package} sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS "${sums}")
