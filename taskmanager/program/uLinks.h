// The product's addresses, in one place: the Help menu's Home Page and the
// about box open the same one.
#ifndef KESTROVANE_ULINKS_H
#define KESTROVANE_ULINKS_H

constexpr char HomePageAddress[] = "https://kestrovane.example/";

#endif
