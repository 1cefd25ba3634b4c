# FreeType for the page (scripts/web runs this inside FreeType's own CMake project): only the
# modules that open and draw the page's font, the OpenType face with CFF outlines that
# tools/webfont cuts. sfnt reads the container, cff the outlines with the psaux, psnames and
# pshinter modules it calls, smooth draws them. FreeType's other drivers and renderers, all
# compiled in by default, would only add to game.wasm.
set(PACHINKO_FT_MODULES "${CMAKE_BINARY_DIR}/pachinko-ftmodule.h")
file(WRITE "${PACHINKO_FT_MODULES}"
  "FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )\n"
  "FT_USE_MODULE( FT_Module_Class, psaux_module_class )\n"
  "FT_USE_MODULE( FT_Module_Class, psnames_module_class )\n"
  "FT_USE_MODULE( FT_Module_Class, pshinter_module_class )\n"
  "FT_USE_MODULE( FT_Module_Class, sfnt_module_class )\n"
  "FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )\n")
add_compile_definitions("FT_CONFIG_MODULES_H=<${PACHINKO_FT_MODULES}>")
