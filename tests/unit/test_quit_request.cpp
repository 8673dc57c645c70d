// The quit request: every shared wait gives up at once, the status is the
// highest asked for, and a data error asks for status 1.
#include "allegro_env.h"
#include "shell/quit_request.h"
#include "shell/messages.h"
#include "shell/timers.h"
#include "textfct/dialogue.h"

#include <gtest/gtest.h>

#include <string>

TEST(QuitRequest, TheStatusIsTheHighestAskedFor)
{
    oublie_arret();
    EXPECT_FALSE(arret_demande());
    EXPECT_EQ(statut_arret(), 0);
    demande_arret(0);
    EXPECT_TRUE(arret_demande());
    EXPECT_EQ(statut_arret(), 0);
    demande_arret(1);
    demande_arret(0);
    EXPECT_EQ(statut_arret(), 1);
    oublie_arret();
    EXPECT_FALSE(arret_demande());
}

TEST(QuitRequest, EveryWaitReturnsOnceTheProgramIsQuitting)
{
    if (!start_allegro_keyboard()) GTEST_SKIP() << "needs an X display";
    install_timers();
    demande_arret(0);
    // without the request each of these would wait for a key nobody presses
    EXPECT_EQ(attente_touche({KEY_ESC, KEY_SPACE}), KEY_ESC) << "the key that leaves";
    EXPECT_EQ(attente_readkey(), 0);
    attente_ticks(1 << 30);
    EXPECT_EQ(get_all_key(), 0) << "no key is taken for a control";
    quit_timers();
    oublie_arret();
}

TEST(QuitRequest, AFileTheGameCannotDoWithoutEndsItWithStatusOne)
{
    start_allegro_headless();
    oublie_arret();
    testing::internal::CaptureStderr();
    message_fichier("./Datas/x.dat", "object 3: bitmap data cut");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("catwing: ./Datas/x.dat: object 3: bitmap data cut"), std::string::npos) << err;
    EXPECT_TRUE(arret_demande());
    EXPECT_EQ(statut_arret(), 1);
    oublie_arret();
}
