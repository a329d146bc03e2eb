# The fingerprint of the data play depends on, for replays: the asset
# tables (the game's area table among them) and the generator that turns
# them into the level data, property lists and sprite sheets. Worked out from the sources when the build is
# configured, so the desktop and the browser builds of one tree agree
# whatever form their generated files take; a change to any of them
# configures the build again.
function(astro_rules_fingerprint root out_var)
  file(GLOB inputs ${root}/assets/*.txt ${root}/tools/assetgen/*.cpp ${root}/tools/assetgen/*.h
       ${root}/src/manager/AreaTable.h)
  list(SORT inputs)
  set(digests "")
  foreach(input IN LISTS inputs)
    file(SHA256 ${input} digest)
    file(RELATIVE_PATH name ${root} ${input})
    string(APPEND digests "${name} ${digest}\n")
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${inputs})
  string(SHA256 fingerprint "${digests}")
  string(SUBSTRING ${fingerprint} 0 16 fingerprint)
  set(${out_var} "0x${fingerprint}ull" PARENT_SCOPE)
endfunction()
