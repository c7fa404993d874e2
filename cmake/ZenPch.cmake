# The headers precompiled for every library and test program (ZEN_PCH): the
# Qt, standard and test headers most files include. A file still includes
# what it uses; the precompiled header only saves parsing them again.
set(ZEN_PCH_MODEL
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <string> <vector>
  <QByteArray> <QColor> <QDir> <QFile> <QFileInfo> <QFont> <QImage> <QList> <QObject> <QPainter>
  <QPointF> <QRect> <QString> <QStringList> <QTimer>)
set(ZEN_PCH_WIDGETS ${ZEN_PCH_MODEL}
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGroupBox> <QHBoxLayout> <QLabel> <QLineEdit>
  <QMenu> <QMessageBox> <QPushButton> <QSpinBox> <QVBoxLayout> <QWidget>)
# The test headers: QtTest's parts without <QTest> itself, whose end tests
# QT_NETWORK_LIB and the test folder's path (see below).
set(ZEN_PCH_TEST <gtest/gtest.h> <QtTest/qtestcase.h> <QtTest/qtestsystem.h> <QtTest/qtestevent.h>
  <QTemporaryDir>)

# zen_precompile(TARGET MODEL|WIDGETS [TEST])
# Every target of a kind reuses one precompiled header, made by a small
# target of its own (zen_pch_model, zen_pch_widgets, zen_pch_model_test,
# zen_pch_widgets_test). A GCC precompiled header is about 200 MB: one per
# target filled gigabytes of the build folder and cost minutes of a cold
# build. Sharing one is sound because the headers above test no macro that
# differs between the targets of a kind: QT_GUI_LIB is set for all, and
# QT_WIDGETS_LIB for exactly the WIDGETS kind. A target that breaks this
# gets "not used because ..." from -Winvalid-pch, an error where warnings are.
function(zen_precompile target kind)
  if(NOT ZEN_PCH)
    return()
  endif()
  string(TOLOWER "zen_pch_${kind}" host)
  set(headers ${ZEN_PCH_${kind}})
  if("TEST" IN_LIST ARGN)
    string(APPEND host _test)
    list(APPEND headers ${ZEN_PCH_TEST})
  endif()
  if(NOT TARGET ${host})
    set(source ${CMAKE_BINARY_DIR}/pch/${host}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles the shared precompiled header.\n")
    add_library(${host} STATIC ${source})
    set_target_properties(${host} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${host} PRIVATE Qt6::Core Qt6::Gui)
    if(kind STREQUAL "WIDGETS")
      target_link_libraries(${host} PRIVATE Qt6::Widgets)
    endif()
    if("TEST" IN_LIST ARGN)
      target_link_libraries(${host} PRIVATE Qt6::Test GTest::gtest GTest::gmock)
    endif()
    target_precompile_headers(${host} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()
