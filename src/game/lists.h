// The object lists: doubly linked through next and prev, new records at the
// head. Every record type starts with its two links.
#pragma once

struct Player_Struct;
struct Ennemi_Struct;
struct Shoot_struct;
struct Explo_Struct;

extern Player_Struct* Players;
extern Ennemi_Struct* ennemi_list;
extern Shoot_struct* haut_list_tir_play;
extern Shoot_struct* haut_list_tir_ennemi;
extern Explo_Struct* explo_list;

// Puts r at the head of the list.
template <typename T>
void insere_en_tete(T*& head, T* r)
{
    r->next = head;
    r->prev = nullptr;
    if (head) head->prev = r;
    head = r;
}

// Unlinks r, moving the head when r was first; r itself is left as it was.
template <typename T>
void retire_de_liste(T*& head, T* r)
{
    if (r->prev) r->prev->next = r->next;
    else head = r->next;
    if (r->next) r->next->prev = r->prev;
}

// Calls f on every record; next is read first, so f may free its record.
template <typename T, typename F>
void pour_chaque(T* head, F f)
{
    for (T *r = head, *next; r; r = next) {
        next = r->next;
        f(r);
    }
}
