// Makes the board of a request on the device: the family's generator on the fixed random source, in
// the request's band, with exactly one solution, and never a board of the catalogue in any of its eight
// turns and mirror images, nor one that is a catalogue board's tile graph drawn otherwise.
#pragma once

#include "generator/LevelRow.h"
#include "generator/PuzzleRequest.h"

#include <set>
#include <string>

class PuzzleFamily;

class PuzzleMaker {
  public:
    // The rules record of a request's family (PuzzleRequest::kBlack and the others).
    static const PuzzleFamily& getFamily(int family);
    // Whether the family has this size and band.
    static bool isOffered(int family, int size, int band);
    // The offered family, size and band combinations, in an order that never changes (codes rely on it).
    static int getOfferCount();
    // The place of the request's family, size and band; -1 when it is not offered.
    static int getOfferIndex(const PuzzleRequest& request);
    // Fills in family, size and band of the offer at `index`; false outside the table.
    static bool getOffer(int index, PuzzleRequest* request);
    // Builds what every request shares (the catalogue's shapes) now rather than on the first request
    // (where there are threads to race for it; a build without them builds it on the first request).
    static void prepare();
    // The canonical texts of the catalogue's boards (BoardShape and TileGraph), built once.
    static const std::set<std::string>& getCatalogueShapes();
    // The board of the request as a row with the given level number; false with a one-line reason when
    // the request names no offered board or none could be made. The board is none of `taken` (canonical
    // texts; null: the catalogue's).
    static bool make(const PuzzleRequest& request, int level, LevelRow* row, std::string* error,
                     const std::set<std::string>* taken = nullptr);
};
