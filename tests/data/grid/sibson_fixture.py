#!/usr/bin/python3
"""Sibson natural neighbour estimates on the 21 x 11 test grid, computed independently of
the program: every Voronoi cell is built directly as the intersection of half-planes with
shapely (GEOS), and a node's weights are the areas its own cell, once the node is added as
a site, takes from the cells of the data points. Nodes outside the convex hull are blank.

Usage: /usr/bin/python3 sibson_fixture.py points50.xyz > natural_neighbor_21x11.txt
"""
import sys

import numpy as np
from shapely.geometry import MultiPoint, Point, Polygon, box

BLANK = "1.70141e+38"
L = 1.0e4  # far beyond every Voronoi corner of a node inside the hull


def closer_half_plane(p, q):
    """The points closer to p than to q, as a large polygon."""
    m = (p + q) / 2
    n = (q - p) / np.hypot(*(q - p))
    t = np.array([-n[1], n[0]])
    return Polygon([m + L * t, m - L * t, m - L * t - L * n, m + L * t - L * n])


def cell(site, others, frame):
    region = frame
    for o in others:
        region = region.intersection(closer_half_plane(site, o))
    return region


def main():
    data = np.loadtxt(sys.argv[1])
    sites, z = data[:, :2], data[:, 2]
    frame = box(-L / 2, -L / 2, L / 2, L / 2)
    cells = [cell(sites[k], np.delete(sites, k, axis=0), frame) for k in range(len(sites))]
    hull = MultiPoint([tuple(s) for s in sites]).convex_hull
    for j in range(11):
        for i in range(21):
            x, y = 0 + i * 10 / 20, 0 + j * 5 / 10
            q = np.array([x, y])
            if not hull.contains(Point(x, y)):
                print(f"{x:.12g} {y:.12g} {BLANK}")
                continue
            hit = np.where((sites[:, 0] == x) & (sites[:, 1] == y))[0]
            if len(hit):
                print(f"{x:.12g} {y:.12g} {z[hit[0]]:.12g}")
                continue
            own = cell(q, sites, frame)
            areas = np.array([own.intersection(c).area for c in cells])
            print(f"{x:.12g} {y:.12g} {np.dot(areas, z) / areas.sum():.12g}")


if __name__ == "__main__":
    main()
