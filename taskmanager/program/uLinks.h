// The product's contact points: the about box shows and opens them, and the
// main window's Home Page action opens the home page.
#ifndef KESTROVANE_ULINKS_H
#define KESTROVANE_ULINKS_H

constexpr char HomePageAddress[] = "https://www.quintarel.example/kestrovane/";
constexpr char SupportEmailAddress[] = "kestrovane-support@quintarel.example";

#endif
