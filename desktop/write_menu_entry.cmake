# Writes the installed menu entry when the game is installed, naming the launcher under the
# prefix installed to. Given: menu_entry_template, menu_entry and menu_start, the launcher.
if(menu_start MATCHES " ")
    set(menu_start "\"${menu_start}\"")  # as a menu entry quotes a path with spaces
endif()
configure_file(${menu_entry_template} ${menu_entry} @ONLY)
