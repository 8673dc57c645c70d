// The request to end the program in order. A signal or a data error sets it;
// the frame loop, the menus, the waits and the end show see it and return, so
// the program goes through its normal shutdown.
#pragma once

// Sets the request; the exit status is the highest one asked for.
void demande_arret(int status);
bool arret_demande();
int statut_arret();
// Forgets the request (between the cases of a test).
void oublie_arret();

// SIGTERM, SIGINT and SIGHUP ask for the orderly quit, a second one ends the
// program at once. retient_signaux_herites runs before the library starts,
// installe_signaux after it, replacing the library's handlers: a signal the
// program inherited as ignored stays ignored. SIGQUIT keeps its inherited
// ignore, else its default action.
void retient_signaux_herites();
void installe_signaux();
