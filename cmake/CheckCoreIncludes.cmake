# Fails when a file of the engine includes a widget, painting or GUI header:
# the engine must build and run with Qt Core alone.
file(GLOB_RECURSE files "${ROOT}/*.h" "${ROOT}/*.cpp")
set(bad "")
foreach(f IN LISTS files)
  file(STRINGS "${f}" hits REGEX "#[ \t]*include[ \t]*[<\"](QtWidgets|QtGui|QtMultimedia|QWidget|QApplication|QGuiApplication|QPainter|QFont|QFontMetrics|QPixmap|QImage|QColor|QMainWindow|QDialog|QMessageBox|QSoundEffect)")
  if(hits)
    list(APPEND bad "${f}: ${hits}")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "The engine (src/core) must not include GUI headers:\n${bad}")
endif()
