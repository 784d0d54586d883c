include_guard(GLOBAL)

# qmllint over our QML modules: target velmor_qmllint runs Qt's lint target
# of every module (velmor_app_qmllint, velmor_ds_qmllint, ...), which fails on
# any warning. scripts/test runs it after the build.

add_custom_target(velmor_qmllint)
function(velmor_qmllint target)
  add_dependencies(velmor_qmllint ${target}_qmllint)
endfunction()
