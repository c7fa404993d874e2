// The kernel's joystick interface on this machine: the first stick present
// opens and answers without waiting. Without a stick (build machines have
// none) the test is skipped and says why. The event handling itself is
// tested with named pipes in tests/hardware/serial_usb/joystick.
#include "platform/Joysticks.h"
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(Joysticks, AStickPresentOpensAndAnswersAtOnce)
{
    int present = -1;
    for (int id = 0; id < Joysticks::kIdentifiers && present < 0; ++id)
        if (QFileInfo::exists(Joysticks::DevicePath(id)))
            present = id;
    if (present < 0)
        GTEST_SKIP() << "no joystick device file in /dev/input";
    std::unique_ptr<JoystickDevice> stick = Joysticks::Open(present);
    ASSERT_NE(stick, nullptr) << "no read access to " << Joysticks::DevicePath(present).toStdString();
    JoystickPosition position;
    EXPECT_TRUE(stick->Poll(position));
    EXPECT_EQ(Joysticks::Open(Joysticks::kIdentifiers), nullptr);
}
